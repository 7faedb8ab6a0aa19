#pragma once
// TimelineAsset: a data asset of named tracks, each a list of clips on a time line.
//
//   {"type": "TimelineAsset", "Duration": 12,
//    "Tracks": [{"Name": "Shots", "Type": "CameraShot",
//                "Clips": [{"Start": 0, "Duration": 4, "EaseIn": 0, "EaseOut": 0.5,
//                           "Camera": "Cameras/Wide"}]}]}
//
// A track's "Type" names a registered track type (TrackRegistry); the keys of a clip other
// than its timing, and the track's "Settings", are that type's fields. Tracks are bound to
// scene objects by their name through the director that plays the asset, so one asset
// serves any scene. Duration left out (or 0) is the end of the last clip.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TrackType;

// A clip's or a track's authored data of its track type; the type knows the concrete class.
struct TrackPayload {
    virtual ~TrackPayload() = default;
};

struct TimelineClip {
    float Start = 0.0f;    // seconds from the timeline's start, >= 0
    float Duration = 0.0f; // seconds, >= 0 (0: a marker at Start)
    float EaseIn = 0.0f;   // seconds over which the weight rises from 0 to 1, <= Duration
    float EaseOut = 0.0f;  // seconds over which the weight falls back to 0 before the end
    std::shared_ptr<const TrackPayload> Data;

    float End() const { return Start + Duration; }
    // Weight at `time` seconds: 0 outside [Start, End), rising linearly over EaseIn and
    // falling linearly over EaseOut, 1 in between; where the two ramps overlap the lower wins.
    float Weight(double time) const;
};

struct TrackAsset {
    std::string Name; // what bindings name it by; unique within the asset
    const TrackType* Type = nullptr;
    std::shared_ptr<const TrackPayload> Settings; // the type's track settings (may be empty)
    std::vector<TimelineClip> Clips;              // sorted by Start once loaded
};

class TimelineAsset {
  public:
    float Duration = 0.0f; // seconds; 0: the end of the last clip
    std::vector<TrackAsset> Tracks;

    static void Describe(TypeInfo<TimelineAsset>& t);
    void OnLoaded(LoadContext& ctx);
    const TrackAsset* FindTrack(const std::string& name) const;
};

template <> struct FieldCodec<TrackAsset> {
    static void Load(TrackAsset& out, const Json& j, LoadContext& ctx);
};

} // namespace platform
