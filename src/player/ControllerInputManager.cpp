/*
 * Samples the keys every frame and passes the result to CharacterController on fixed steps. Update
 * writes m_Move, m_Jump and m_Crouch, and FixedUpdate consumes them. Both do nothing until Init
 * has found the character, and both command a stop while CanControl is off.
 */
#include "player/ControllerInputManager.hpp"

#include "platform/input/Input.hpp"
#include "player/CharacterController.hpp"
#include "progress/GameSettings.hpp"

namespace Nook {

void ControllerInputManager::Describe(platform::TypeInfo<ControllerInputManager>& t) {
    t.Field("CanControl", &ControllerInputManager::CanControl);
    t.Operation<&ControllerInputManager::Init>("Init");
}

glm::vec2 ControllerInputManager::LookAxes() {
    using progress::GameSettings;
    const float scale = GameSettings::LookScale();
    const float y = platform::Input::GetAxis("Mouse Y") * scale;
    return {platform::Input::GetAxis("Mouse X") * scale, GameSettings::InvertY() ? -y : y};
}

void ControllerInputManager::Init() {
    m_Character = GetComponent<CharacterController>();
}

void ControllerInputManager::Start() {
    Init();
}

void ControllerInputManager::StandStill() {
    // Relies on the caller having checked m_Character, as Update and FixedUpdate do.
    m_Character->Move(glm::vec3(0.0f), false, false);
    m_Character->CameraMovement(0.0f, 0.0f);
}

void ControllerInputManager::Update() {
    if (!m_Character) return;
    if (!CanControl) return StandStill();
    using platform::Input;
    const float h = Input::GetAxisRaw("Horizontal");
    const float v = Input::GetAxisRaw("Vertical");
    if (Input::GetKeyDown(CrouchKey)) m_Crouch = !m_Crouch;
    // A press stays latched until a fixed step takes it.
    if (!m_Jump) m_Jump = Input::GetButtonDown("Jump");
    m_Move = v * transform().Forward() + h * transform().Right();
    if (Input::GetKeyDown(RunKey)) m_Run = !m_Run;
    // Walking halves the move. A running diagonal is about 1.41 long here, and
    // CharacterController::Move cuts it to 1.
    m_Move *= m_Run ? 1.0f : 0.5f;
    const glm::vec2 look = LookAxes();
    m_Character->CameraMovement(look.x, look.y);
}

void ControllerInputManager::FixedUpdate() {
    if (!m_Character) return;
    if (!CanControl) return StandStill();
    using platform::Input;
    const glm::vec2 look = LookAxes();
    m_Character->CameraMovement(look.x, look.y);
    m_Character->Move(m_Move, m_Jump, m_Crouch);
    // Cleared even if the character was airborne, so a press in mid-air is dropped rather than
    // fired on landing.
    m_Jump = false;
}

} // namespace Nook
