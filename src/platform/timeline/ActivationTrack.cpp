/*
 * Switches the bound object on or off from the clip weights and settles its state when playback
 * stops.
 */
#include "platform/timeline/ActivationTrack.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/timeline/TrackRegistry.hpp"

namespace platform {

void ActivationSettings::Describe(TypeInfo<ActivationSettings>& t) {
    t.Field("PostPlayback", &ActivationSettings::PostPlayback);
}

ActivationMixer::ActivationMixer(const TrackAsset& track) {
    const ActivationSettings* s = TrackSettings<ActivationSettings>(track);
    // A track without settings behaves like the struct's default.
    post = s ? s->PostPlayback : PostPlaybackState::Revert;
}

void ActivationMixer::ProcessFrame(const MixFrame& frame) {
    if (!frame.Binding) return;
    // The state is noted before the first SetActive below; later it would be the track's own
    // doing.
    if (!seen) {
        seen = true;
        wasActive = frame.Binding->ActiveSelf();
    }
    bool active = false;
    for (float w : frame.Weights)
        active = active || w > 0.0f;
    // Comparing with the object's real state skips needless calls, and also puts back a change
    // made by other code during playback.
    if (frame.Binding->ActiveSelf() != active) frame.Binding->SetActive(active);
}

void ActivationMixer::OnPlaybackStop(GameObject* binding) {
    if (!binding) return;
    switch (post) {
    case PostPlaybackState::Active:
        binding->SetActive(true);
        break;
    case PostPlaybackState::Inactive:
        binding->SetActive(false);
        break;
    case PostPlaybackState::Revert:
        // If no frame reached the object, there is no noted state to restore.
        if (seen) binding->SetActive(wasActive);
        break;
    case PostPlaybackState::LeaveAsIs:
        break;
    }
}

} // namespace platform
