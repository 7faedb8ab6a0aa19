#pragma once
// VirtualCamera: a candidate view for the camera brain. Without targets it is its own
// transform; with a follow target it sits at the target plus FollowOffset (world space);
// with a look-at target it turns to face it. It is live for the brain while its object is
// active and it is enabled.

#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <cstdint>

namespace platform {

struct CameraState {
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1, 0, 0, 0};
    float FieldOfView = 60.0f;
};

class VirtualCamera : public Behaviour {
  public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    glm::vec3 FollowOffset{0.0f};
    float FieldOfView = 60.0f;

    static void Describe(TypeInfo<VirtualCamera>& t);
    void OnEnable() override;
    void OnDisable() override;

    // Where this camera wants the view now; moves its own transform along when targeted.
    virtual CameraState ComputeState(float deltaTime);
    // Bumped on every enable: ties in priority go to the camera enabled last.
    std::uint64_t ActivationStamp() const { return activationStamp; }
    bool IsLive() const { return IsActiveAndEnabled(); }

  private:
    std::uint64_t activationStamp = 0;
};

} // namespace platform
