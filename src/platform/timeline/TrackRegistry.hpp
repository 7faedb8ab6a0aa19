#pragma once
// TrackRegistry: the track types a timeline asset may name. A type brings its clip data
// (a struct with Describe, read from a clip's non-timing keys), optional track settings, and
// the mixer that a playback creates for each of its tracks. The built-in tracks register
// here like any custom one (RegisterTimelineTypes); game code adds its own with RegisterTrack.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/timeline/TimelineAsset.hpp"
#include "platform/timeline/TrackMixer.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

struct TrackType {
    std::string Name;
    std::function<std::shared_ptr<const TrackPayload>(const Json&, LoadContext&)> LoadClip;
    std::function<std::shared_ptr<const TrackPayload>(const Json&, LoadContext&)> LoadSettings;
    std::function<std::unique_ptr<TrackMixer>(const TrackAsset&)> CreateMixer;
};

class TrackRegistry {
  public:
    static TrackRegistry& Global();
    // A second registration of a name replaces nothing and returns the first.
    const TrackType& Add(TrackType type);
    const TrackType* Find(const std::string& name) const;
    std::string Names() const; // "A, B, C" for messages

  private:
    std::map<std::string, std::unique_ptr<TrackType>> types;
};

// Clip data of type C (a struct with Describe, or an empty struct without one) wrapped as a
// payload; a mixer reads it back with MixFrame::Clip<TrackData<C>>() or ClipData<C>().
template <class C> struct TrackData : TrackPayload { C Value; };

namespace detail {
template <class C> std::shared_ptr<const TrackPayload> LoadTrackData(const Json& j, LoadContext& ctx) {
    auto data = std::make_shared<TrackData<C>>();
    if constexpr (DescribedStruct<C>)
        FieldCodec<C>::Load(data->Value, j, ctx);
    else if (!j.empty())
        ctx.Error("takes no fields, not " + j.dump());
    return data;
}
} // namespace detail

// The clip data of clip i of a frame, typed; null when the clip holds another type.
template <class C> const C* ClipData(const MixFrame& frame, std::size_t i) {
    const auto* d = frame.Clip<TrackData<C>>(i);
    return d ? &d->Value : nullptr;
}
template <class S> const S* TrackSettings(const TrackAsset& track) {
    const auto* d = dynamic_cast<const TrackData<S>*>(track.Settings.get());
    return d ? &d->Value : nullptr;
}

struct NoTrackSettings {};

// Registers track type `name` with clip data C, track settings S and mixer M, built from
// the track (M(const TrackAsset&)) or by default.
template <class C, class M, class S = NoTrackSettings>
const TrackType& RegisterTrack(const std::string& name, TrackRegistry& registry = TrackRegistry::Global()) {
    TrackType type;
    type.Name = name;
    type.LoadClip = &detail::LoadTrackData<C>;
    type.LoadSettings = &detail::LoadTrackData<S>;
    type.CreateMixer = [](const TrackAsset& track) -> std::unique_ptr<TrackMixer> {
        if constexpr (std::is_constructible_v<M, const TrackAsset&>)
            return std::make_unique<M>(track);
        else
            return std::make_unique<M>();
    };
    return registry.Add(std::move(type));
}

} // namespace platform
