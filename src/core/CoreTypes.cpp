/*
 * Binds component types to the string names under which the reflection registry knows them, giving
 * the platform base class as the second template argument. One call makes all these registrations
 * into the registry the caller passes and keeps no state of its own. RegisterGameTypes runs it
 * before the player, HUD and babycare groups.
 */
#include "core/CoreTypes.hpp"

#include "core/ActionTrigger.hpp"
#include "core/Align.hpp"
#include "core/AnimationEventTriggers.hpp"
#include "core/AnimatorBools.hpp"
#include "core/BoneFollowers.hpp"
#include "core/DelayedEvents.hpp"
#include "core/EventTriggers.hpp"
#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "core/OnMouseDownEvents.hpp"
#include "core/TriggerEvents.hpp"
#include "core/VolumeEvents.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

void RegisterCoreTypes(platform::TypeRegistry& registry) {
    registry.Register<GameManager, platform::Behaviour>("Nook::GameManager");
    registry.Register<Align, platform::Behaviour>("Nook::Align");
    registry.Register<MakeBoneChild, platform::Behaviour>("Nook::MakeBoneChild");
    registry.Register<TransformPositionLerp, platform::Behaviour>("Nook::TransformPositionLerp");
    // LerpValue sits in the global namespace although its header also holds Nook types, so its
    // registered name carries no prefix. The name is a separate literal: renaming the class leaves
    // it unchanged.
    registry.Register<LerpValue, platform::Behaviour>("LerpValue");
    registry.Register<ConditionalTriggerEvents, platform::Behaviour>("ConditionalTriggerEvents");
    registry.Register<EventTriggers, platform::Behaviour>("EventTriggers");
    registry.Register<EventTriggersDelay, platform::Behaviour>("EventTriggersDelay");
    registry.Register<DelayTriggerEvent, platform::Behaviour>("DelayTriggerEvent");
    registry.Register<ButtonInvoker, platform::Behaviour>("ButtonInvoker");
    registry.Register<LookAtTrigger, platform::Behaviour>("LookAtTrigger");
    registry.Register<MakeChildEvent, platform::Behaviour>("MakeChildEvent");
    registry.Register<OnMouseDownEvents, platform::Behaviour>("OnMouseDownEvents");
    registry.Register<TriggerEvents, platform::Behaviour>("Nook::TriggerEvents");
    registry.Register<ButtonEventsAssign, platform::Behaviour>("Nook::ButtonEventsAssign");
    registry.Register<InstanceManager, platform::Behaviour>("Nook::InstanceManager");
    registry.Register<AnimationEventTriggers, platform::Behaviour>("Nook::AnimationEventTriggers");
    registry.Register<IkSwitch, platform::Behaviour>("Nook::IkSwitch");
    registry.Register<ActionTrigger, platform::Behaviour>("Nook::ActionTrigger");
    // These two are registered with the state machine base, not the component base used above, so
    // the second argument differs.
    registry.Register<m_AnimatorSetBool, platform::StateMachineBehaviour>("m_AnimatorSetBool");
    registry.Register<m_AnimatorExitBool, platform::StateMachineBehaviour>("m_AnimatorExitBool");
}

} // namespace Nook
