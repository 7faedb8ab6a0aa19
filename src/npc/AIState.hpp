#pragma once
// The non-player character's behaviour as data: states (Nook::AIState) list actions, run in
// order every frame, and transitions, each a condition with the state to go to when it holds
// and when it does not. States, actions and conditions are data assets shared by every
// character that uses them; what belongs to one character lives on its Nook::AIController.
//
// Every transition of the current state is evaluated every frame, each one handing its
// chosen state to AIController::TransitionToState; the controller's RemainInState sentinel
// means "stay", so the last transition that chooses another state wins.

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <vector>

namespace Nook {

class AIController;
class AIState;

class AIAction {
  public:
    virtual ~AIAction() = default;
    static void Describe(platform::TypeInfo<AIAction>&) {}
    virtual void Act(AIController& controller) const = 0;
    virtual void DrawGizmos(AIController&) const {}
};

class AICondition {
  public:
    virtual ~AICondition() = default;
    static void Describe(platform::TypeInfo<AICondition>&) {}
    virtual bool Condition(AIController& controller) const = 0;
    virtual void DrawGizmos(AIController&) const {}
};

struct AITransition {
    platform::AssetRef<AICondition> Condition;
    platform::AssetRef<AIState> TrueState; // both must be set; RemainInState stays
    platform::AssetRef<AIState> FalseState;

    static void Describe(platform::TypeInfo<AITransition>& t);
};

class AIState {
  public:
    std::vector<platform::AssetRef<AIAction>> Actions;
    std::vector<AITransition> Transitions;

    static void Describe(platform::TypeInfo<AIState>& t);
    // Checks that every transition names its condition and both states.
    void OnLoaded(platform::LoadContext& ctx) const;

    void UpdateState(AIController& controller) const;
    void DoAction(AIController& controller) const;
    void CheckTransition(AIController& controller) const;
    void UpdateStateGizmos(AIController& controller) const;
};

} // namespace Nook
