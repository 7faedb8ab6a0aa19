#pragma once
// CameraSystem: runs the camera brains at their update points and keeps the running camera
// impulses of one engine. Brains and virtual cameras enter its lists while enabled, so no
// frame has to search the world for them.

#include "platform/object/Ref.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class Camera;
class CameraBrain;
class VirtualCamera;

class CameraSystem : public EngineSystem {
  public:
    static constexpr int Order = SystemOrder::Camera;
    void OnPhase(FramePhase phase) override;
    void AddImpulse(double start, float amplitude, float frequency, float duration);
    // Sum of every running impulse at scaled time `now`.
    glm::vec3 ShakeAt(double now) const;
    int ActiveImpulses(double now) const;

    void AddBrain(CameraBrain& brain);
    void RemoveBrain(CameraBrain& brain);
    void AddCamera(VirtualCamera& camera);
    void RemoveCamera(VirtualCamera& camera);
    // The enabled virtual cameras, in the order they were enabled.
    const std::vector<Ref<VirtualCamera>>& Cameras() const { return cameras; }
    void AddRenderCamera(Camera& camera);
    void RemoveRenderCamera(Camera& camera);
    // The enabled rendering cameras, in the order they were enabled.
    const std::vector<Ref<Camera>>& RenderCameras() const { return renderCameras; }

  private:
    std::vector<Ref<CameraBrain>> brains;
    std::vector<Ref<VirtualCamera>> cameras;
    std::vector<Ref<Camera>> renderCameras;
    struct Impulse {
        double Start;
        float Amplitude, Frequency, Duration;
    };
    std::vector<Impulse> impulses;
};

} // namespace platform
