/*
 * Enters the level code's behaviour classes in the type registry, each under a text name and with
 * platform::Behaviour as its base. The plain row structs ActivityData and LayoutControl are not
 * entered here, although they have a Describe of their own.
 */
#include "level/LevelTypes.hpp"

#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/ControlsLayout.hpp"
#include "level/EnvironmentSceneLoadManager.hpp"
#include "level/Fading.hpp"
#include "level/TaskManager.hpp"
#include "level/Timer.hpp"
#include "level/Tutorial.hpp"
#include "level/UIManager.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

void RegisterLevelTypes(platform::TypeRegistry& registry) {
    registry.Register<UIManager, platform::Behaviour>("Nook::UIManager");
    registry.Register<ActivityManager, platform::Behaviour>("Nook::ActivityManager");
    registry.Register<Activity, platform::Behaviour>("Nook::Activity");
    // The leading :: picks the class at global scope, and the registered name then carries no
    // "Nook::" prefix. Moving such a class into the namespace would mean deciding on its text name
    // separately.
    registry.Register<::TaskManager, platform::Behaviour>("TaskManager");
    registry.Register<Fading, platform::Behaviour>("Nook::Fading");
    registry.Register<FadeCall, platform::Behaviour>("Nook::FadeCall");
    registry.Register<EnvironmentSceneLoadManager, platform::Behaviour>("Nook::EnvironmentSceneLoadManager");
    registry.Register<::Timer, platform::Behaviour>("Timer");
    registry.Register<::TutorialPrefCheck, platform::Behaviour>("TutorialPrefCheck");
    registry.Register<::Tutorial_, platform::Behaviour>("Tutorial_");
    registry.Register<::WorldToScreen, platform::Behaviour>("WorldToScreen");
    registry.Register<ControlsLayout, platform::Behaviour>("Nook::ControlsLayout");
}

} // namespace Nook
