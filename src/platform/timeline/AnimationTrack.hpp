#pragma once
// Animation track: plays animation clips onto the figure of the bound object's animator
// (its bones, found through the animator). It is meant for a figure whose animator has no
// controller while the timeline runs (a handler takes it away), so nothing else poses it.
// Clips are sampled at their local time (wrapped for looping clips) and blended by their
// weights; where the weights add up to less than 1 the figure's last pose keeps the rest,
// so an eased clip fades in from, and out to, wherever the figure stood.
//
//   {"Name": "Player", "Type": "Animation",
//    "Clips": [{"Start": 0, "Duration": 3, "EaseOut": 0.5, "Clip": "MotherWalk"}]}

#include "platform/animation/AnimationClip.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/timeline/TrackMixer.hpp"

namespace platform {

struct AnimationClipData {
    AssetRef<AnimationClip> Clip;
    float Speed = 1.0f; // clip seconds per timeline second
    static void Describe(TypeInfo<AnimationClipData>& t);
};

class AnimationMixer : public TrackMixer {
  public:
    void ProcessFrame(const MixFrame& frame) override;
};

} // namespace platform
