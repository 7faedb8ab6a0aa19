#pragma once
// Nook::ControllerInputManager: reads the player's input every frame and hands it to the
// character every fixed step. CanControl is the one switch that takes control away from the
// player and gives it back; while it is off every frame and fixed step command a stop.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace Nook {

class CharacterController;

class ControllerInputManager : public platform::Behaviour {
  public:
    static constexpr int CrouchKey = 99; // C
    static constexpr int RunKey = 304;   // Left Shift

    bool CanControl = true;
    platform::Ref<CharacterController> m_Character;
    glm::vec3 m_Move{0.0f}; // world space, computed every frame
    bool m_Jump = false;    // latched until a fixed step consumes it
    bool m_Run = false;
    bool m_Crouch = false;

    static void Describe(platform::TypeInfo<ControllerInputManager>& t);
    // The look axes ("Mouse X", "Mouse Y") as the player set them: times the look
    // sensitivity, and the vertical one turned round with invert Y. The view and the mother
    // both turn by these, so they stay in step.
    static glm::vec2 LookAxes();
    void Init();
    void Start() override;
    void Update() override;      // the input handler
    void FixedUpdate() override; // the physics handler

  private:
    void StandStill(); // a zero move with crouch off, and no look
};

} // namespace Nook
