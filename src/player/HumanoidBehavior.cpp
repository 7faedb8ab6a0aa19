/*
 * Starts and stops named animator states for a character and passes clip events on. Init runs from
 * Start, finds the animator and applies the default action. SetAction and StopAction work as a
 * pair around the animator's "Action" flag, and both reach the animator through FindAnimator.
 */
#include "player/HumanoidBehavior.hpp"

#include "core/ActionTrigger.hpp"

namespace Nook {

void HumanoidBehavior::Describe(platform::TypeInfo<HumanoidBehavior>& t) {
    t.Field("CharacterName", &HumanoidBehavior::CharacterName);
    t.Field("DefaultAction", &HumanoidBehavior::DefaultAction);
    t.Field("ActionPerforming", &HumanoidBehavior::ActionPerforming);
    t.Operation<&HumanoidBehavior::Init>("Init");
    t.Operation<&HumanoidBehavior::SetDefaultState>("SetDefaultState");
    t.Operation<&HumanoidBehavior::StopAction>("StopAction");
    t.Operation<&HumanoidBehavior::ActionEvents>("ActionEvents");
}

void HumanoidBehavior::Init() {
    m_Animator = GetComponentInChildren<platform::Animator>();
    SetDefaultState();
}

void HumanoidBehavior::SetDefaultState() {
    if (DefaultAction) DefaultAction->SetAction();
}

// An action can start before this character's first frame (a scene event at load), so the
// animator is also looked up on demand.
platform::Animator* HumanoidBehavior::FindAnimator() {
    if (!m_Animator) m_Animator = GetComponentInChildren<platform::Animator>();
    return m_Animator.Get();
}

void HumanoidBehavior::SetAction(const std::string& action, ActionTrigger* trigger) {
    // The action and its trigger are recorded even when there is no animator to play it.
    ActionPerforming = action;
    CurrentTrigger = trigger;
    if (platform::Animator* a = FindAnimator()) {
        a->CrossFadeInFixedTime(action, ActionFadeSeconds);
        a->SetBool("Action", true);
    }
}

void HumanoidBehavior::StopAction() {
    // ActionPerforming and CurrentTrigger keep their values here, so they name the last action
    // set, not one still running.
    if (platform::Animator* a = FindAnimator()) {
        a->SetBool("Action", false);
        a->CrossFadeInFixedTime("None", ActionFadeSeconds);
    }
}

void HumanoidBehavior::ActionEvents(const std::string& str) {
    // Without AnimationTriggers the event is dropped.
    if (AnimationTriggers) AnimationTriggers->EventTrigger(str);
}

} // namespace Nook
