/*
 * Chooses one profile name per frame for the volume on the bound object. Profiles are switched,
 * not blended, and clip weights count only as zero or above zero.
 */
#include "cutscene/PostProcessTrack.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/timeline/TrackRegistry.hpp"

void PostProcessBehaviour::Describe(platform::TypeInfo<PostProcessBehaviour>& t) {
    t.Field("Profile", &PostProcessBehaviour::Profile);
}

void PostProcessTrackMixer::ProcessFrame(const platform::MixFrame& frame) {
    auto* volume = frame.Binding ? frame.Binding->GetComponent<platform::PostProcessVolume>() : nullptr;
    if (!volume) return;
    std::string profile;
    // No early exit: later clips overwrite earlier ones, so weights 0.9 and 0.1 give the second
    // clip's profile.
    for (std::size_t i = 0; i < frame.Weights.size(); ++i)
        if (frame.Weights[i] > 0.0f)
            if (const PostProcessBehaviour* b = platform::ClipData<PostProcessBehaviour>(frame, i))
                profile = b->Profile;
    // Also set when empty, which clears the profile in gaps.
    volume->SetProfile(profile);
}

void RegisterPostProcessTrack() {
    platform::RegisterTrack<PostProcessBehaviour, PostProcessTrackMixer>("PostProcess");
}
