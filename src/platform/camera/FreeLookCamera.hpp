#pragma once
// FreeLookCamera: orbits its follow target. The horizontal axis (X) is the orbit angle in
// degrees; the vertical axis (Y, 0..1) slides between the bottom (0), middle (0.5) and top
// (1) orbits, each a height above the target and a radius. Each frame an axis with an input
// axis name reads that input; one with an empty name moves by the InputValue written to it.
// The camera looks at its look-at target (or the follow target).
//
// With a follow target two things shape the view a player sees:
//   - ShoulderOffset moves the camera along the orbit's right, up and forward axes (forward:
//     horizontally towards the target) before it turns to the look-at target. The view then
//     looks past the follow target's side at the look-at point (over the shoulder): the
//     follow target sits off-centre, and the middle of the screen still meets the look-at
//     point.
//   - With AvoidObstacles, a sphere of CollisionRadius is swept from the pivot (the follow
//     target raised by PivotHeight) to where the rig puts the camera. Only static colliders
//     (no rigidbody) on CollisionLayers stop it; triggers and the follow target with
//     everything below it never do. A hit pulls the camera in to it at once; once the way is
//     clear again it eases back out, exponentially with the time constant EaseOutTime. The
//     pivot must be clear itself (inside the character): a pivot inside a wall goes unseen.

#include "platform/camera/VirtualCamera.hpp"
#include "platform/physics/Physics.hpp"

#include <string>

namespace platform {

struct CameraAxis {
    float Value = 0.0f;
    float InputValue = 0.0f;
    std::string InputAxisName;
    float MaxSpeed = 300.0f; // units per second at an input of 1
    float MinValue = -180.0f;
    float MaxValue = 180.0f;
    bool Wrap = true;
    bool InvertInput = false;

    static void Describe(TypeInfo<CameraAxis>& t);
    void Update(float deltaTime);
};

struct CameraOrbit {
    float Height = 0.0f;
    float Radius = 3.0f;
    static void Describe(TypeInfo<CameraOrbit>& t);
};

class FreeLookCamera : public VirtualCamera {
  public:
    CameraAxis XAxis{0.0f, 0.0f, "Mouse X", 300.0f, -180.0f, 180.0f, true, false};
    CameraAxis YAxis{0.5f, 0.0f, "Mouse Y", 2.0f, 0.0f, 1.0f, false, true};
    CameraOrbit TopRig{4.5f, 1.75f};
    CameraOrbit MiddleRig{2.5f, 3.0f};
    CameraOrbit BottomRig{0.4f, 1.3f};
    glm::vec3 ShoulderOffset{0.0f}; // metres: right, up, forward of the orbit
    bool AvoidObstacles = true;
    float CollisionRadius = 0.2f; // metres; more than the eye's distance to the near plane's corners
    float PivotHeight = 1.2f;     // metres above the follow target
    LayerMask CollisionLayers = Physics::DefaultRaycastLayers;
    float EaseOutTime = 0.3f; // seconds; 0 jumps back out

    static void Describe(TypeInfo<FreeLookCamera>& t);
    CameraState ComputeState(float deltaTime) override;
    // The orbit at a vertical value (0..1), between the three rigs.
    CameraOrbit OrbitAt(float y) const;

  private:
    glm::vec3 KeepClear(const glm::vec3& wanted, float deltaTime);

    float armLength = 0.0f; // metres from the pivot, as last shown
    bool hasArm = false;
};

} // namespace platform
