#pragma once
// TrackMixer: the run-time side of one track of a playing timeline. The director calls
// ProcessFrame once per evaluated frame with every clip's weight (in clip order), and
// OnPlaybackStop once when the playback stops (by Stop, or at the end); then the mixer is
// thrown away and the next playback makes a new one.

#include "platform/timeline/TimelineAsset.hpp"

#include <cstddef>
#include <span>

namespace platform {

class GameObject;
class PlayableDirector;

struct MixFrame {
    const TrackAsset& Track;
    PlayableDirector& Director;
    GameObject* Binding;               // the track's bound object; null when unbound or gone
    std::span<const float> Weights;    // one per clip, 0..1
    std::span<const float> LocalTimes; // seconds into each clip, clamped to 0..Duration
    double Time;                       // the timeline's time being evaluated, seconds
    double PreviousTime;               // the time of the frame before; < 0 on the first frame
    bool Jumped;                       // time was set since the last frame (not played through)

    template <class T> const T* Clip(std::size_t i) const {
        return dynamic_cast<const T*>(Track.Clips[i].Data.get());
    }
};

class TrackMixer {
  public:
    virtual ~TrackMixer() = default;
    virtual void ProcessFrame(const MixFrame& frame) = 0;
    // `binding` is the track's bound object at the stop, null when unbound or gone.
    virtual void OnPlaybackStop(GameObject* binding) { (void)binding; }
};

} // namespace platform
