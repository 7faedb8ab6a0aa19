/*
 * Ties the type names used in data to the character's classes, so that state graphs and components
 * can be created from them. Actions, conditions and states go in as assets, while the controller,
 * route and timer go in as behaviours attached to objects.
 */
#include "npc/NpcTypes.hpp"

#include "npc/AIActions.hpp"
#include "npc/AIConditions.hpp"
#include "npc/AIController.hpp"
#include "npc/AnimatorRotateToTarget.hpp"
#include "npc/WayPointGenerator.hpp"

namespace Nook {

void RegisterNpcTypes(platform::TypeRegistry& registry) {
    platform::RegisterAsset<AIState>(registry, "Nook::AIState");
    // Each asset base is registered ahead of the types that name it as their base; a new action or
    // condition belongs after its base too.
    platform::RegisterAsset<AIAction>(registry, "Nook::AIAction");
    platform::RegisterAsset<PatrolAction, AIAction>(registry, "Nook::PatrolAction");
    platform::RegisterAsset<ChaseAction, AIAction>(registry, "Nook::ChaseAction");
    platform::RegisterAsset<ReactionAction, AIAction>(registry, "Nook::ReactionAction");
    platform::RegisterAsset<CaughtAction, AIAction>(registry, "Nook::CaughtAction");
    platform::RegisterAsset<AICondition>(registry, "Nook::AICondition");
    platform::RegisterAsset<LookForPlayerCondition, AICondition>(registry, "Nook::LookForPlayerCondition");
    platform::RegisterAsset<ChaseCondition, AICondition>(registry, "Nook::ChaseCondition");
    platform::RegisterAsset<TargetCaughtCondition, AICondition>(registry, "Nook::TargetCaughtCondition");
    registry.Register<AIController, platform::Behaviour>("Nook::AIController");
    // The two route types carry no Nook prefix because their classes live in the global namespace.
    registry.Register<WayPointGenerator, platform::Behaviour>("WayPointGenerator");
    registry.Register<WaypointPatrolTimer, platform::Behaviour>("WaypointPatrolTimer");
    registry.Register<AnimatorRotateToTarget, platform::StateMachineBehaviour>(
        "Nook::AnimatorRotateToTarget");
}

} // namespace Nook
