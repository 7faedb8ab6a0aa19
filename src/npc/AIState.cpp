/*
 * Walks a state's actions and transitions for whichever controller is passed in. The methods are
 * const and keep nothing between calls, so changes land on the controller, through the actions,
 * the conditions or TransitionToState. Empty entries in either list are skipped at run time, while
 * OnLoaded reports incomplete transitions at load.
 */
#include "npc/AIState.hpp"

#include "npc/AIController.hpp"

namespace Nook {

void AITransition::Describe(platform::TypeInfo<AITransition>& t) {
    t.Field("Condition", &AITransition::Condition);
    t.Field("TrueState", &AITransition::TrueState);
    t.Field("FalseState", &AITransition::FalseState);
}

void AIState::Describe(platform::TypeInfo<AIState>& t) {
    t.Field("Actions", &AIState::Actions);
    t.Field("Transitions", &AIState::Transitions);
}

void AIState::OnLoaded(platform::LoadContext& ctx) const {
    for (std::size_t i = 0; i < Transitions.size(); ++i) {
        const AITransition& tr = Transitions[i];
        if (!tr.Condition || !tr.TrueState || !tr.FalseState)
            ctx.Error("transition " + std::to_string(i) +
                      " needs a Condition, a TrueState and a FalseState (RemainInState to stay)");
    }
}

void AIState::UpdateState(AIController& controller) const {
    DoAction(controller);
    CheckTransition(controller);
}

void AIState::DoAction(AIController& controller) const {
    for (const auto& action : Actions)
        if (action) action->Act(controller);
}

void AIState::CheckTransition(AIController& controller) const {
    for (const AITransition& tr : Transitions) {
        if (!tr.Condition) continue;
        const bool holds = tr.Condition->Condition(controller);
        // The loop does not stop at a switch. If the first transition picks state A and the second
        // picks RemainInState, A stays; if the second picks B, B replaces it before A has run.
        controller.TransitionToState(holds ? tr.TrueState : tr.FalseState);
    }
}

void AIState::UpdateStateGizmos(AIController& controller) const {
    for (const auto& action : Actions)
        if (action) action->DrawGizmos(controller);
    for (const AITransition& tr : Transitions)
        if (tr.Condition) tr.Condition->DrawGizmos(controller);
}

} // namespace Nook
