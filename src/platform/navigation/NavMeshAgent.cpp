/*
 * Moves one object over the navmesh as an agent of a Detour crowd. SetDestination hands the crowd
 * a target, ApplyParameters carries outside moves and changed settings into the crowd agent before
 * a step, and AfterStep reads the outcome back, settles arrival or failure and writes the
 * transform. The path queries combine the agent's own flags with the crowd's target state. An
 * agent without a mesh, a crowd or a place in it gets neutral answers.
 */
#include "platform/navigation/NavMeshAgent.hpp"

#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The crowd eases into its target and never quite lands on it; this close counts as there.
constexpr float ArriveEpsilon = 0.05f;
// Slower than this the agent keeps its heading.
constexpr float TurnSpeedThreshold = 0.1f;

glm::vec3 Vec(const float* v) {
    return glm::vec3(v[0], v[1], v[2]);
}
} // namespace

void NavMeshAgent::Describe(TypeInfo<NavMeshAgent>& t) {
    t.Field("Speed", &NavMeshAgent::Speed);
    t.Field("AngularSpeed", &NavMeshAgent::AngularSpeed);
    t.Field("Acceleration", &NavMeshAgent::Acceleration);
    t.Field("StoppingDistance", &NavMeshAgent::StoppingDistance);
    t.Field("Radius", &NavMeshAgent::Radius);
    t.Field("Height", &NavMeshAgent::Height);
    t.Field("IsStopped", &NavMeshAgent::IsStopped);
    t.Field("UpdatePosition", &NavMeshAgent::UpdatePosition);
    t.Field("UpdateRotation", &NavMeshAgent::UpdateRotation);
    t.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
    Engine* engine = world().GetEngine();
    // A world without an engine of its own falls back to the current one; with neither, the agent
    // stays unattached.
    if (!engine) engine = Engine::CurrentOrNull();
    if (engine) engine->System<NavMeshWorld>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (nav) nav->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // Worked out before the flags are reset below, because the slide further down depends on the
    // state of the old plan.
    const bool planned = wantsDestination && !failed && nav && crowdIndex >= 0 && nav->Crowd();
    // The same destination again (callers set it every frame) keeps the plan, or the arrival.
    if (planned && glm::distance(target, destination) < 1e-3f) return true;
    destination = target;
    wantsDestination = true;
    arrived = false;
    failed = false;
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return false;
    const glm::vec3 box(NavMeshWorld::QueryHalfWidth, NavMeshWorld::QueryHalfHeight,
                        NavMeshWorld::QueryHalfWidth);
    glm::vec3 onMesh;
    dtPolyRef ref = nav->FindNearest(target, box, &onMesh);
    // A target a little off the mesh gets a second search in a box eight times as large; a zero
    // reference means nothing was found.
    if (!ref) ref = nav->FindNearest(target, box * 8.0f, &onMesh);
    if (!ref) {
        failed = true;
        return false;
    }
    dtCrowdAgent* a = nav->Crowd()->getEditableAgent(crowdIndex);
    if (planned && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // A destination that moves (a character chased): slide the end of the corridor along
        // and let the crowd replan once the corridor no longer ends where the target is.
        a->corridor.moveTargetPosition(&onMesh.x, nav->DetourQuery(), &nav->Filter());
        // The crowd checks the corridor's last polygon against targetRef, so the target is stored
        // even where the slide stopped short of it.
        dtVcopy(a->targetPos, &onMesh.x);
        a->targetRef = ref;
        return true;
    }
    if (!nav->Crowd()->requestMoveTarget(crowdIndex, ref, &onMesh.x)) {
        failed = true;
        return false;
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    wantsDestination = false;
    arrived = false;
    failed = false;
    if (nav && crowdIndex >= 0 && nav->Crowd()) nav->Crowd()->resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    wantsDestination = false;
    arrived = false;
    failed = false;
    if (!nav || !nav->Crowd()) return false;
    glm::vec3 onMesh;
    const glm::vec3 box(NavMeshWorld::QueryHalfWidth, NavMeshWorld::QueryHalfHeight,
                        NavMeshWorld::QueryHalfWidth);
    if (!nav->FindNearest(position, box, &onMesh)) return false;
    // The agent leaves the crowd and joins again at the new place. The transform has to move
    // first, since joining starts from its position.
    if (crowdIndex >= 0) nav->Crowd()->removeAgent(crowdIndex);
    transform().SetPosition(onMesh);
    nav->JoinCrowd(*this);
    return crowdIndex >= 0;
}

glm::vec3 NavMeshAgent::Velocity() const {
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return glm::vec3(0.0f);
    return Vec(nav->Crowd()->getAgent(crowdIndex)->vel);
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return glm::vec3(0.0f);
    return Vec(nav->Crowd()->getAgent(crowdIndex)->dvel);
}

glm::vec3 NavMeshAgent::NextPosition() const {
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return transform().Position();
    return Vec(nav->Crowd()->getAgent(crowdIndex)->npos);
}

bool NavMeshAgent::PathPending() const {
    if (!wantsDestination || arrived || failed || !nav || crowdIndex < 0 || !nav->Crowd()) return false;
    const unsigned char state = nav->Crowd()->getAgent(crowdIndex)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::HasPath() const {
    if (!wantsDestination || failed || !nav || crowdIndex < 0 || !nav->Crowd()) return false;
    // Arrival resets the crowd's target, so its state is no longer valid then; the flag keeps the
    // path counted as held.
    return arrived || nav->Crowd()->getAgent(crowdIndex)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    // A failed plan outranks the crowd's partial flag. With neither, the answer is PathComplete,
    // even if no destination was set.
    if (failed) return NavMeshPathStatus::PathInvalid;
    if (nav && crowdIndex >= 0 && nav->Crowd() && nav->Crowd()->getAgent(crowdIndex)->partial)
        return NavMeshPathStatus::PathPartial;
    return NavMeshPathStatus::PathComplete;
}

// Sums the legs from the agent through the known corners. From (0,0,0) with corners (3,0,0) and
// (3,0,4) that is 3 + 4 = 7 if the last one is the path's end; if it is not and the target is at
// (3,0,10), a straight 6 is added, giving 13. HasPath has already checked the crowd and the index.
float NavMeshAgent::RemainingDistance() const {
    if (!HasPath()) return 0.0f;
    if (arrived) return arrivedDistance;
    const dtCrowdAgent* a = nav->Crowd()->getAgent(crowdIndex);
    glm::vec3 at = Vec(a->npos);
    float distance = 0.0f;
    bool reachesEnd = false;
    for (int i = 0; i < a->ncorners; ++i) {
        const glm::vec3 corner = Vec(&a->cornerVerts[3 * i]);
        distance += glm::distance(at, corner);
        at = corner;
        if (a->cornerFlags[i] & DT_STRAIGHTPATH_END) reachesEnd = true;
    }
    if (!reachesEnd) distance += glm::distance(at, Vec(a->targetPos));
    return distance;
}

void NavMeshAgent::PathCorners(std::vector<glm::vec3>& out) const {
    out.clear();
    if (!HasPath() || arrived) return;
    const dtCrowdAgent* a = nav->Crowd()->getAgent(crowdIndex);
    out.push_back(Vec(a->npos));
    for (int i = 0; i < a->ncorners; ++i)
        out.push_back(Vec(&a->cornerVerts[3 * i]));
}

void NavMeshAgent::ApplyParameters() {
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return;
    const glm::vec3 at = transform().Position();
    // AfterStep records what it wrote, so a difference above a tenth of a millimetre means that
    // other code moved the transform.
    if (UpdatePosition && glm::distance(at, written) > 1e-4f) {
        // Moved from outside: slide the agent over the mesh to there, keeping its path.
        dtCrowdAgent* a = nav->Crowd()->getEditableAgent(crowdIndex);
        if (a->corridor.movePosition(&at.x, nav->DetourQuery(), &nav->Filter())) {
            dtVcopy(a->npos, a->corridor.getPos());
            // The cached walls belong to the old place and would steer the agent wrongly at the
            // new one.
            a->boundary.reset();
        }
        // Holds the outside position even if the slide failed, so the same move is not handled
        // again on the next step.
        written = at;
    }
    float speed = IsStopped ? 0.0f : Speed;
    // Brakes in time to halt at the stopping distance: no faster than a stop at full
    // deceleration allows.
    if (!arrived && HasPath() && Acceleration > 0.0f) {
        // Stopping from speed v takes v²/(2a) metres: 3.5 m/s at 8 m/s² needs about 0.77. With 0.5
        // left the cap is sqrt(2 * 8 * 0.5) + 0.05, about 2.88 m/s. The added 0.05 keeps the agent
        // creeping over the line instead of slowing towards it for ever.
        const float left = RemainingDistance() - StoppingDistance;
        if (left < speed * speed / (2.0f * Acceleration))
            speed = std::min(speed, std::sqrt(2.0f * Acceleration * std::max(left, 0.0f)) + ArriveEpsilon);
    }
    // These are copies of what was last sent, so an exact comparison is enough. They start at -1,
    // which no speed computed from a non-negative Speed equals, so the first call goes through.
    if (speed == appliedSpeed && Acceleration == appliedAcceleration && Radius == appliedRadius) return;
    dtCrowdAgentParams params = nav->Crowd()->getAgent(crowdIndex)->params;
    params.maxSpeed = speed;
    params.maxAcceleration = Acceleration;
    params.radius = Radius;
    // Both ranges grow with the agent: a radius of 0.3 looks 3.6 m around for neighbours and walls
    // and 9 m ahead for shortcuts.
    params.collisionQueryRange = Radius * 12.0f;
    params.pathOptimizationRange = Radius * 30.0f;
    nav->Crowd()->updateAgentParameters(crowdIndex, &params);
    appliedSpeed = speed;
    appliedAcceleration = Acceleration;
    appliedRadius = Radius;
}

void NavMeshAgent::AfterStep(float dt) {
    if (!nav || crowdIndex < 0 || !nav->Crowd()) return;
    dtCrowd& crowd = *nav->Crowd();
    const dtCrowdAgent* a = crowd.getAgent(crowdIndex);
    if (wantsDestination && !arrived) {
        // Arrival needs at least one known corner: without any, RemainingDistance is just the
        // straight line to the target, which may pass through a wall.
        if (a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            failed = true;
        } else if (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->ncorners > 0 &&
                   RemainingDistance() <= std::max(StoppingDistance, ArriveEpsilon)) {
            // Must be read before arrived is set, as RemainingDistance returns this stored value
            // from then on.
            arrivedDistance = RemainingDistance();
            arrived = true;
            crowd.resetMoveTarget(crowdIndex);
            // The crowd would coast to a halt; an agent that has arrived stands.
            dtCrowdAgent* editable = crowd.getEditableAgent(crowdIndex);
            dtVset(editable->vel, 0.0f, 0.0f, 0.0f);
            dtVset(editable->nvel, 0.0f, 0.0f, 0.0f);
        }
    }
    if (UpdatePosition) {
        transform().SetPosition(Vec(a->npos));
        // Read back from the transform, so that any rounding there is not mistaken for an outside
        // move by ApplyParameters.
        written = transform().Position();
    }
    const glm::vec2 flat(a->vel[0], a->vel[2]);
    if (UpdateRotation && glm::length(flat) > TurnSpeedThreshold) {
        // With x before z, a heading of 0 degrees faces +z and 90 faces +x.
        const float want = glm::degrees(std::atan2(flat.x, flat.y));
        const float have = transform().EulerAngles().y;
        // Takes the short way round: from 170 to -170 the difference is -340, which becomes +20.
        // At 120 degrees a second and a step of 0.02 s the clamp allows 2.4 of it, giving 172.4.
        float turn = std::remainder(want - have, 360.0f);
        const float step = AngularSpeed * dt;
        turn = std::clamp(turn, -step, step);
        // Pitch and roll are set to zero, so a turning agent stands upright even on a slope.
        transform().SetRotation(QuatFromEuler(glm::vec3(0.0f, have + turn, 0.0f)));
    }
}

} // namespace platform
