#pragma once
// NavMeshAgent: moves its object along the navmesh towards a destination, steered by the
// navmesh world's crowd so that agents avoid each other. The agent lives on the mesh: it
// joins at the mesh point nearest its transform when it is enabled (or when the mesh is
// rebuilt) and writes its position, and its turn towards where it is heading, back to the
// transform after each crowd step unless told not to.
//
// A destination set with SetDestination is planned by the crowd over the next steps
// (PathPending is true until then). The agent stops once the remaining distance is within
// StoppingDistance; it keeps its path and its destination. Code that moves the transform of
// an agent that writes its position moves the agent along the mesh to there before the next
// step (a jump needs Warp). Units: metres, seconds, degrees.

#include "platform/navigation/NavMeshPath.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class NavMeshWorld;

class NavMeshAgent : public Behaviour {
  public:
    float Speed = 3.5f;            // m/s, top speed along the path
    float AngularSpeed = 120.0f;   // deg/s, fastest turn of the transform
    float Acceleration = 8.0f;     // m/s^2, also the braking
    float StoppingDistance = 0.0f; // metres short of the destination where it stops
    float Radius = 0.3f;           // metres, for avoidance between agents
    float Height = 1.8f;           // metres
    bool IsStopped = false;        // brakes and holds still, keeping its path
    bool UpdatePosition = true;    // writes the position to the transform
    bool UpdateRotation = true;    // turns the transform towards its velocity

    static void Describe(TypeInfo<NavMeshAgent>& t);

    void OnEnable() override;
    void OnDisable() override;

    // Plans a path to `target`. False when the agent is not on a mesh or the target has no
    // mesh near it; the destination is kept and tried again when the mesh is rebuilt.
    bool SetDestination(const glm::vec3& target);
    const glm::vec3& Destination() const { return destination; }
    // Drops the path; the agent brakes to a halt.
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, without a path.
    bool Warp(const glm::vec3& position);

    glm::vec3 Velocity() const;        // m/s, as moved in the last step
    glm::vec3 DesiredVelocity() const; // m/s, where the path wants it to go
    glm::vec3 NextPosition() const;    // the agent's own position on the mesh
    bool PathPending() const;
    bool HasPath() const;
    NavMeshPathStatus PathStatus() const;
    // Metres along the path to the destination; 0 without a path. While the path has more
    // corners ahead than the crowd looks at, the last leg is measured straight.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return crowdIndex >= 0; }
    // The next few corners of the path ahead, from where the agent stands (empty without a path).
    void PathCorners(std::vector<glm::vec3>& out) const;

  private:
    friend class NavMeshWorld;
    void AfterStep(float dt);
    void ApplyParameters();

    NavMeshWorld* nav = nullptr;
    int crowdIndex = -1;
    glm::vec3 destination{0.0f};
    bool wantsDestination = false; // SetDestination was called and not reset
    bool arrived = false;          // stopped within StoppingDistance
    bool failed = false;           // the last plan found no path
    float arrivedDistance = 0.0f;  // what was left of the path when it stopped
    glm::vec3 written{0.0f};       // the position last written to the transform
    float appliedSpeed = -1.0f;
    float appliedAcceleration = -1.0f;
    float appliedRadius = -1.0f;
};

} // namespace platform
