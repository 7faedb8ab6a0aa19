#pragma once
// Nook::AIController: the body of a non-player character that patrols, watches for, chases
// and catches the player. Its behaviour is the data-driven state graph of AIState; the
// navmesh agent plans the way and the locomotion component (the player's own) moves the
// rigid body with the agent's velocity. It never turns the character itself: the animator
// state component AnimatorRotateToTarget does.
//
// First frame: finds its agent, locomotion, look-at solver and animator, and waits for the
// game manager's player. Every fixed step it keeps the agent on the body (a body more than
// 0.5 m away warps it). Every frame once the player is known: movement, the animator flags,
// the detection particle, the head look-at, then the current state's actions and
// transitions.

#include "npc/AIState.hpp"
#include "npc/WayPointGenerator.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/object/Component.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/runtime/Routine.hpp"
#include "player/CharacterController.hpp"

namespace Nook {

class TimelineController;

class AIController : public platform::Behaviour {
  public:
    platform::AssetRef<AIState> CurrentState;
    platform::AssetRef<AIState> RemainInState;
    platform::Ref<WayPointGenerator> Waypoints;
    platform::Ref<platform::GameObject> Eyes;
    platform::Ref<platform::GameObject> target;
    platform::Ref<TimelineController> m_TimlineController; // plays the caught cutscene
    float StoppingDistance = 2.0f;                         // metres, written to the agent every frame
    platform::Ref<platform::ParticleSystem> DetectionParticle;
    bool Debug = false;

    platform::Ref<platform::NavMeshAgent> agent;
    platform::Ref<CharacterController> character;
    int CurrentWaypoint = 0;
    bool Stay = false;
    bool Reacting = false;
    bool LookingAround = false;
    bool SingleReaction = false;
    platform::Ref<platform::GameObject> Player;
    platform::Ref<platform::Animator> m_Animator;
    platform::Ref<platform::LookAtIK> LookAt;
    bool Detect = false;
    bool Init = false;

    static void Describe(platform::TypeInfo<AIController>& t);
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void Movement();
    void AnimatorUpdates();
    void ParticleHandler();
    void LookAtPlayer();
    bool ReachDestination() const;
    bool TargetisPlayer() const;
    void SetTarget(platform::GameObject* Target) { target = Target; }
    void SetTargetPlayer();
    void TransitionToState(const platform::AssetRef<AIState>& NextState);
    void OnStateExit();
    void PatrolWaypointStay();
    void OverideWaypoints(WayPointGenerator* w);
    // Plays the caught cutscene once (its end fails the level); without one the level fails
    // at once, with the mission-failed panel.
    void Caught();

    platform::Routine FindPlayer();
    platform::Routine PatrolWaypointStayNumerator();

    // Metres between the character's root and the player's root; infinite without a player.
    float DistanceToPlayer() const;

  private:
    bool caughtDone = false;
};

} // namespace Nook
