#pragma once
// CameraSystem: runs the camera brains at their update points and keeps the running camera
// impulses of one engine.

#include "platform/runtime/Engine.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class CameraSystem : public EngineSystem {
public:
    void OnPhase(FramePhase phase) override;
    void AddImpulse(double start, float amplitude, float frequency, float duration);
    // Sum of every running impulse at scaled time `now`.
    glm::vec3 ShakeAt(double now) const;
    int ActiveImpulses(double now) const;

private:
    struct Impulse {
        double Start;
        float Amplitude, Frequency, Duration;
    };
    std::vector<Impulse> impulses;
};

CameraSystem& EnsureCameraSystem(Engine& engine);

} // namespace platform
