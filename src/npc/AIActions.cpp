/*
 * Carries out what the character does in a state: walk, chase, react or catch. The actions hold
 * only settings, and Act is const, so everything that changes, such as speed, target, waypoint
 * index and reaction flags, is written to the AIController passed in.
 */
#include "npc/AIActions.hpp"

#include "npc/AIController.hpp"
#include "platform/object/GameObject.hpp"

namespace Nook {

void PatrolAction::Describe(platform::TypeInfo<PatrolAction>& t) {
    t.Field("PatrolSpeed", &PatrolAction::PatrolSpeed);
}

void PatrolAction::Act(AIController& c) const {
    if (c.agent) c.agent->Speed = PatrolSpeed;
    if (!c.Waypoints || c.Waypoints->waypoints.empty()) return;
    const int count = static_cast<int>(c.Waypoints->waypoints.size());
    // An index left over from a longer route, such as 5 with 3 waypoints, starts again at the
    // first.
    if (c.CurrentWaypoint < 0 || c.CurrentWaypoint >= count) c.CurrentWaypoint = 0;
    c.target = c.Waypoints->waypoints[static_cast<std::size_t>(c.CurrentWaypoint)].Get();
    // Measured against the destination handed to the agent in this frame's movement step.
    if (c.ReachDestination() && !c.Stay) {
        c.StartRoutine(c.PatrolWaypointStayNumerator());
        // With 3 waypoints, index 2 wraps to (2 + 1) % 3 = 0. The target set above stays the
        // reached waypoint until the next Act.
        c.CurrentWaypoint = (c.CurrentWaypoint + 1) % count;
    }
}

void ChaseAction::Describe(platform::TypeInfo<ChaseAction>& t) {
    t.Field("ChaseSpeed", &ChaseAction::ChaseSpeed);
}

void ChaseAction::Act(AIController& c) const {
    if (c.agent) c.agent->Speed = ChaseSpeed;
    c.Stay = false;
    c.target = c.Player.Get();
}

void ReactionAction::Describe(platform::TypeInfo<ReactionAction>& t) {
    t.Field("SingleReactionState", &ReactionAction::SingleReactionState);
    t.Field("ReactionAnimationName", &ReactionAction::ReactionAnimationName);
    t.Field("ReactionFacialAnimationName", &ReactionAction::ReactionFacialAnimationName);
}

void ReactionAction::Act(AIController& c) const {
    // Reacting blocks a restart during a reaction, and SingleReaction blocks a repeat afterwards.
    if (c.Reacting || c.SingleReaction) return;
    if (c.m_Animator) {
        if (!ReactionAnimationName.empty()) c.m_Animator->CrossFadeInFixedTime(ReactionAnimationName, 0.1f);
        if (!ReactionFacialAnimationName.empty())
            c.m_Animator->CrossFadeInFixedTime(ReactionFacialAnimationName, 0.1f);
    }
    c.Reacting = true;
    c.SingleReaction = SingleReactionState;
}

void CaughtAction::Act(AIController& c) const {
    c.Caught();
}

} // namespace Nook
