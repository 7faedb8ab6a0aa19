/*
 * Registers the built-in track types, the timeline asset and the director under the names that
 * authored data uses.
 */
#include "platform/timeline/TimelineTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/timeline/ActivationTrack.hpp"
#include "platform/timeline/AnimationTrack.hpp"
#include "platform/timeline/CameraShotTrack.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/timeline/SignalTrack.hpp"
#include "platform/timeline/TimelineAsset.hpp"
#include "platform/timeline/TrackRegistry.hpp"

namespace platform {

void RegisterBuiltinTracks(TrackRegistry& tracks) {
    // The template arguments are clip data, mixer, then settings; activation clips therefore carry
    // timing alone.
    RegisterTrack<NoTrackSettings, ActivationMixer, ActivationSettings>("Activation", tracks);
    RegisterTrack<AnimationClipData, AnimationMixer>("Animation", tracks);
    RegisterTrack<CameraShotClip, CameraShotMixer, CameraShotSettings>("CameraShot", tracks);
    RegisterTrack<SignalClip, SignalMixer>("Signal", tracks);
}

void RegisterTimelineTypes(TypeRegistry& registry) {
    // Goes to the global registry because that is where the track codec looks types up.
    RegisterBuiltinTracks(TrackRegistry::Global());
    RegisterAsset<TimelineAsset>(registry, "TimelineAsset");
    registry.Register<PlayableDirector, Behaviour>("PlayableDirector");
}

} // namespace platform
