/*
 * Makes the cutscene code known to the platform in one call. The behaviours go into the registry
 * passed in, each with platform::Behaviour as its base, while the three track functions take no
 * registry and register their clip and mixer pairs through platform::RegisterTrack.
 */
#include "cutscene/CutsceneTypes.hpp"

#include "cutscene/DialogueManager.hpp"
#include "cutscene/DialogueTrigger.hpp"
#include "cutscene/MoveTrack.hpp"
#include "cutscene/PostProcessTrack.hpp"
#include "cutscene/SubtitleTrack.hpp"
#include "cutscene/TimelineController.hpp"
#include "cutscene/TimelineEvents.hpp"
#include "cutscene/TimelineHandler.hpp"
#include "cutscene/TimelineManager.hpp"
#include "cutscene/TimelinePlayerSet.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

void RegisterCutsceneTypes(platform::TypeRegistry& registry) {
    // The string is the registered name, separate from the C++ identifier, so renaming a class
    // does not change it. Types outside the Nook namespace are registered without the prefix.
    registry.Register<TimelineManager, platform::Behaviour>("Nook::TimelineManager");
    registry.Register<TimelineController, platform::Behaviour>("Nook::TimelineController");
    registry.Register<TimelineEvents, platform::Behaviour>("Nook::TimelineEvents");
    registry.Register<IntroEvents, platform::Behaviour>("Nook::IntroEvents");
    registry.Register<TimelineHandler, platform::Behaviour>("TimelineHandler");
    registry.Register<TimelinePlayerSet, platform::Behaviour>("TimelinePlayerSet");
    registry.Register<DialogueManager, platform::Behaviour>("Nook::DialogueManager");
    registry.Register<DialogueTrigger, platform::Behaviour>("Nook::DialogueTrigger");
    RegisterSubtitleTrack();
    RegisterPostProcessTrack();
    RegisterMoveTrack();
}

} // namespace Nook
