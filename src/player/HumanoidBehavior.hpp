#pragma once
// Nook::HumanoidBehavior: a character's hub for authored actions. It plays an action's
// animator state with the "Action" flag up, fades back to "None" when the action stops,
// applies the default action on the first frame and forwards clip events to the action's
// callbacks.

#include "core/AnimationEventTriggers.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class ActionTrigger;

class HumanoidBehavior : public platform::Behaviour {
  public:
    static constexpr float ActionFadeSeconds = 0.1f;

    std::string CharacterName;
    platform::Ref<ActionTrigger> DefaultAction;
    std::string ActionPerforming;
    platform::Ref<ActionTrigger> CurrentTrigger;
    platform::Ref<platform::Animator> m_Animator;
    platform::Ref<AnimationEventTriggers> AnimationTriggers;

    static void Describe(platform::TypeInfo<HumanoidBehavior>& t);

    void Start() override { Init(); }
    void Init();
    void SetDefaultState();
    virtual void SetAction(const std::string& action, ActionTrigger* trigger);
    void StopAction();
    void ActionEvents(const std::string& str);

  private:
    platform::Animator* FindAnimator();
};

} // namespace Nook
