/*
 * Places the bound object from a single clip each frame, without blending clips. The mixer picks
 * the clip with the greatest weight, turns its local time into a fraction of its duration and sets
 * position and heading together.
 */
#include "cutscene/MoveTrack.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/TrackRegistry.hpp"

void MoveClip::Describe(platform::TypeInfo<MoveClip>& t) {
    t.Field("From", &MoveClip::From);
    t.Field("To", &MoveClip::To);
    t.Field("Yaw", &MoveClip::Yaw);
}

void MoveTrackMixer::ProcessFrame(const platform::MixFrame& frame) {
    if (!frame.Binding) return;
    // The size serves as "none found"; on equal weights the earlier clip wins.
    std::size_t best = frame.Weights.size();
    float bestWeight = 0.0f;
    for (std::size_t i = 0; i < frame.Weights.size(); ++i)
        if (frame.Weights[i] > bestWeight) {
            best = i;
            bestWeight = frame.Weights[i];
        }
    if (best == frame.Weights.size()) return;
    const MoveClip* clip = platform::ClipData<MoveClip>(frame, best);
    const float duration = frame.Track.Clips[best].Duration;
    if (!clip) return;
    // A clip without duration goes straight to its end, avoiding a division by zero. From x 2 to
    // -1.6 over 4 seconds, second 1 gives t 0.25 and x 1.1.
    const float t = duration > 0.0f ? frame.LocalTimes[best] / duration : 1.0f;
    frame.Binding->transform().SetPositionAndRotation(
        glm::mix(clip->From, clip->To, t), glm::angleAxis(glm::radians(clip->Yaw), glm::vec3(0, 1, 0)));
}

void RegisterMoveTrack() {
    platform::RegisterTrack<MoveClip, MoveTrackMixer>("Move");
}
