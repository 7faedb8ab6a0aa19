/*
 * Each frame moves the character towards `target` and then lets the current state decide what
 * happens next. The state's actions and transitions run last in Update, so a target, Stay or state
 * they change reaches Movement one frame later. The animator is a two-way link: Reacting and
 * LookingAround are read from it, Detect is written to it. Start launches FindPlayer, and Update
 * does nothing until that routine has set Init, while FixedUpdate needs only the agent.
 */
#include "npc/AIController.hpp"

#include "cutscene/TimelineController.hpp"

#include "core/GameManager.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"

#include <limits>

namespace Nook {

using namespace platform;

// Operations can be called by name, for instance from an animation event. References that Start
// finds itself, such as the agent and the animator, are not listed as fields.
void AIController::Describe(TypeInfo<AIController>& t) {
    t.Field("CurrentState", &AIController::CurrentState);
    t.Field("RemainInState", &AIController::RemainInState);
    t.Field("Waypoints", &AIController::Waypoints);
    t.Field("Eyes", &AIController::Eyes);
    t.Field("target", &AIController::target);
    t.Field("m_TimlineController", &AIController::m_TimlineController);
    t.Field("StoppingDistance", &AIController::StoppingDistance);
    t.Field("DetectionParticle", &AIController::DetectionParticle);
    t.Field("Debug", &AIController::Debug);
    t.Operation<&AIController::SetTarget>("SetTarget");
    t.Operation<&AIController::SetTargetPlayer>("SetTargetPlayer");
    t.Operation<&AIController::OnStateExit>("OnStateExit");
    t.Operation<&AIController::PatrolWaypointStay>("PatrolWaypointStay");
    t.Operation<&AIController::OverideWaypoints>("OverideWaypoints");
    t.Operation<&AIController::Caught>("Caught");
}

void AIController::Start() {
    agent = GetComponentInChildren<NavMeshAgent>(true);
    character = GetComponent<CharacterController>();
    LookAt = GetComponentInChildren<LookAtIK>(true);
    if (agent) {
        agent->SetEnabled(true);
        // The agent's node rides on the character's root, which the body moves.
        if (&agent->transform() != &transform()) agent->transform().SetParent(&transform());
        agent->UpdatePosition = true;
        agent->UpdateRotation = false;
    }
    m_Animator = GetComponent<Animator>();
    CurrentWaypoint = 0;
    Stay = false;
    StartRoutine(FindPlayer());
}

Routine AIController::FindPlayer() {
    // The manager may not exist yet when Start runs, so this retries once a frame. Only the
    // manager is waited for: if it has no player, Init is still set, with target and Player null.
    while (!GameManager::Instance())
        co_await NextFrame();
    GameManager* gm = GameManager::Instance();
    GameObject* player = gm->Player ? &gm->Player->gameObject() : nullptr;
    target = player;
    Player = player;
    if (LookAt) LookAt->Target = gm->PlayerLookAtTarget.Get();
    Init = true;
}

void AIController::FixedUpdate() {
    if (!agent) return;
    const glm::vec3 root = transform().Position();
    if (glm::distance(root, agent->transform().Position()) > 0.5f)
        agent->Warp(root);
    else
        agent->transform().SetPosition(root);
}

void AIController::Update() {
    if (!Init) return;
    Movement();
    AnimatorUpdates();
    ParticleHandler();
    LookAtPlayer();
    // The state that starts the frame runs its actions and transitions, even when an action
    // changes CurrentState in between.
    const AssetRef<AIState> s = CurrentState;
    if (!s) return;
    s->DoAction(*this);
    s->CheckTransition(*this);
}

void AIController::Movement() {
    if (!character) return;
    // The body still gets a zero move each frame, so it is told to stand still rather than left
    // with its last velocity.
    if (!target || !agent) {
        character->Move(glm::vec3(0.0f), false, false);
        return;
    }
    agent->IsStopped = Stay || Reacting;
    agent->SetDestination(target->transform().Position());
    // Must be written before ReachDestination, which compares the remaining distance with the
    // agent's own copy.
    agent->StoppingDistance = StoppingDistance;
    character->Move(ReachDestination() ? glm::vec3(0.0f) : agent->Velocity(), false, false);
}

// Being close is not enough. With a stopping distance of 2, an agent 1.8 m away that still has a
// path and any velocity has not arrived, and neither has one whose path is not complete.
bool AIController::ReachDestination() const {
    if (!agent) return false;
    const glm::vec3 v = agent->Velocity();
    return !agent->PathPending() && agent->RemainingDistance() <= agent->StoppingDistance &&
           (!agent->HasPath() || glm::dot(v, v) == 0.0f) &&
           agent->PathStatus() == NavMeshPathStatus::PathComplete;
}

void AIController::AnimatorUpdates() {
    if (!m_Animator) return;
    // Overwrites Reacting every frame, so the clearing done by TransitionToState lasts just long
    // enough for the next Movement to see it.
    Reacting = m_Animator->GetBool("Interacting");
    LookingAround = m_Animator->GetBool("LookingAround");
    m_Animator->SetBool("Detect", Detect);
}

void AIController::ParticleHandler() {
    if (DetectionParticle) DetectionParticle->gameObject().SetActive(LookingAround);
}

void AIController::LookAtPlayer() {
    Detect = TargetisPlayer();
    if (LookAt) LookAt->Weight = Detect ? 1.0f : 0.0f;
}

// Two null references do not count as a match, so without a player Detect is false and the look-at
// weight is 0.
bool AIController::TargetisPlayer() const {
    return target && Player && target.Get() == Player.Get();
}

void AIController::SetTargetPlayer() {
    GameManager* gm = GameManager::Instance();
    target = gm && gm->Player ? &gm->Player->gameObject() : nullptr;
}

void AIController::TransitionToState(const AssetRef<AIState>& NextState) {
    // The sentinel leaves the flags alone as well as the state. Choosing the current state again
    // is not treated as staying: it clears both flags.
    if (NextState == RemainInState) return;
    CurrentState = NextState;
    Reacting = false;
    SingleReaction = false;
}

void AIController::OnStateExit() {
    Reacting = false;
    SingleReaction = false;
}

void AIController::PatrolWaypointStay() {
    StartRoutine(PatrolWaypointStayNumerator());
}

Routine AIController::PatrolWaypointStayNumerator() {
    Stay = true;
    float wait = 0.0f;
    // An index outside the route, an empty slot or a waypoint without a timer leaves the wait at
    // 0.
    if (Waypoints && CurrentWaypoint >= 0 && CurrentWaypoint < static_cast<int>(Waypoints->waypoints.size()))
        if (GameObject* point = Waypoints->waypoints[static_cast<std::size_t>(CurrentWaypoint)].Get())
            if (auto* timer = point->GetComponent<WaypointPatrolTimer>()) wait = timer->waitTimer;
    co_await WaitSeconds(wait);
    Stay = false;
}

void AIController::OverideWaypoints(WayPointGenerator* w) {
    Waypoints = w;
    // The old index may lie past the end of the new route, so patrol restarts at its first
    // waypoint.
    CurrentWaypoint = 0;
    Stay = false;
}

void AIController::Caught() {
    // The caught state calls this every frame it is current; the cutscene starts once.
    if (caughtDone) return;
    // Set before either outcome starts, so a call made from inside Play or ActivityFailed returns
    // at once. Nothing clears it again.
    caughtDone = true;
    if (m_TimlineController) {
        m_TimlineController->Play();
        return;
    }
    Log("AIController: no caught cutscene here; the level fails instead");
    if (ActivityManager* manager = ActivityManager::Instance())
        if (manager->currentActivity) manager->currentActivity->ActivityFailed();
}

float AIController::DistanceToPlayer() const {
    // Infinity makes every "closer than" test false, so callers comparing with a radius need no
    // check for a missing player.
    if (!Player) return std::numeric_limits<float>::infinity();
    return glm::distance(transform().Position(), Player->transform().Position());
}

} // namespace Nook
