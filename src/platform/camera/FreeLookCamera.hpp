#pragma once
// FreeLookCamera: orbits its follow target. The horizontal axis (X) is the orbit angle in
// degrees; the vertical axis (Y, 0..1) slides between the bottom (0), middle (0.5) and top
// (1) orbits, each a height above the target and a radius. Each frame an axis with an input
// axis name reads that input; one with an empty name moves by the InputValue written to it.
// The camera looks at its look-at target (or the follow target).

#include "platform/camera/VirtualCamera.hpp"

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

    static void Describe(TypeInfo<FreeLookCamera>& t);
    CameraState ComputeState(float deltaTime) override;
    // The orbit at a vertical value (0..1), between the three rigs.
    CameraOrbit OrbitAt(float y) const;
};

} // namespace platform
