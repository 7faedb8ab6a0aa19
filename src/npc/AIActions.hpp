#pragma once
// The non-player character's actions: patrol the route, chase the player, play a reaction
// once, and have caught her.

#include "npc/AIState.hpp"

#include <string>

namespace Nook {

// Walks the route at PatrolSpeed; on arrival at a waypoint waits its timer and heads for the
// next one, looping from the last back to the first.
class PatrolAction : public AIAction {
  public:
    float PatrolSpeed = 0.5f; // agent speed, m/s
    static void Describe(platform::TypeInfo<PatrolAction>& t);
    void Act(AIController& controller) const override;
};

// Goes for the player at ChaseSpeed, cutting a waypoint wait short.
class ChaseAction : public AIAction {
  public:
    float ChaseSpeed = 1.0f; // agent speed, m/s
    static void Describe(platform::TypeInfo<ChaseAction>& t);
    void Act(AIController& controller) const override;
};

// Cross-fades to the reaction states and holds the character while the animator keeps
// "Interacting" set; with SingleReactionState only once per entry into the state.
class ReactionAction : public AIAction {
  public:
    bool SingleReactionState = true;
    std::string ReactionAnimationName;
    std::string ReactionFacialAnimationName;
    static void Describe(platform::TypeInfo<ReactionAction>& t);
    void Act(AIController& controller) const override;
};

// The player is caught: every frame the state is current.
class CaughtAction : public AIAction {
  public:
    static void Describe(platform::TypeInfo<CaughtAction>&) {}
    void Act(AIController& controller) const override;
};

} // namespace Nook
