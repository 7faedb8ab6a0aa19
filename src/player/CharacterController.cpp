/*
 * Moves a rigid body from a world-space move vector and turns the character and its camera from
 * look input. Move runs one step in a fixed order: probe the ground, handle a jump or the fall,
 * set the velocity, freeze or free the height, then update the animator. The steps share
 * m_IsGrounded and the two ground check distances, which a jump shrinks and a fall restores. Start
 * must run first, because Move returns early without m_Transform.
 */
#include "player/CharacterController.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>

namespace Nook {

void CharacterController::Describe(platform::TypeInfo<CharacterController>& t) {
    t.Field("m_Character", &CharacterController::m_Character);
    t.Field("CameraTracker", &CharacterController::CameraTracker);
    t.Field("MoveSpeed", &CharacterController::MoveSpeed);
    t.Field("m_JumpPower", &CharacterController::m_JumpPower);
    t.Field("CameraSensitivity", &CharacterController::CameraSensitivity);
    t.Field("m_Camera", &CharacterController::m_Camera);
    t.Field("m_Grounder", &CharacterController::m_Grounder);
    t.Field("m_GroundCheckDistance", &CharacterController::m_GroundCheckDistance);
    t.Field("m_GroundCheckDistanceOffset", &CharacterController::m_GroundCheckDistanceOffset);
    t.Field("m_GravityMultiplier", &CharacterController::m_GravityMultiplier);
    t.Field("GroundMask", &CharacterController::GroundMask);
}

void CharacterController::Start() {
    m_Transform = &transform();
    m_Rigidbody = GetComponent<platform::Rigidbody>();
    m_Animator = GetComponentInChildren<platform::Animator>();
    if (m_Rigidbody) {
        m_Rigidbody->UseGravity = true;
        m_Rigidbody->Constraints = FreezeRotation;
    }
    // Kept because a jump overwrites both distances; HandleAirborneMovement puts these back once
    // the character falls.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
    m_OrigGroundCheckOffsetDistance = m_GroundCheckDistanceOffset;
    if (m_Animator) m_Animator->ApplyRootMotion = false;
}

void CharacterController::Move(glm::vec3 move, bool Jump, bool Crouch) {
    if (!m_Grounder || !m_Transform) return;
    // Only long moves are shortened: a diagonal (1, 0, 1) becomes about (0.71, 0, 0.71), while a
    // half-speed move keeps its length.
    if (glm::length(move) > 1.0f) move = glm::normalize(move);
    const glm::vec3 local = glm::inverse(m_Transform->Rotation()) * move;
    m_IsGrounded = m_Grounder->Grounded(*m_Transform, m_GroundCheckDistance, m_GroundCheckDistanceOffset,
                                        GroundMask, this);
    m_ForwardAmount = local.z;
    m_Crouching = Crouch;
    m_TurnAmount = local.x;
    if (m_IsGrounded)
        HandleGroundedMovement(Jump);
    else
        HandleAirborneMovement();
    Movement();
    // Reads m_IsGrounded again because a jump has just cleared it. Passing the probe's earlier
    // result would freeze the height and hold the jump down.
    Constraints(m_IsGrounded);
    UpdateAnimator(local);
}

void CharacterController::HandleGroundedMovement(bool jump) {
    if (!jump || !m_IsGrounded) return;
    // With both distances at zero the next probe has no ray length and reports no ground, so the
    // character isn't pulled back while its feet are still close to it.
    m_GroundCheckDistance = 0.0f;
    m_GroundCheckDistanceOffset = 0.0f;
    Constraints(false);
    if (m_Rigidbody) {
        const glm::vec3 v = m_Rigidbody->Velocity();
        m_Rigidbody->SetVelocity({v.x, m_JumpPower, v.z});
    }
    m_IsGrounded = false;
}

void CharacterController::HandleAirborneMovement() {
    if (!m_Rigidbody) return;
    const glm::vec3 gravity = platform::Physics::Gravity();
    // The body already gets gravity once through UseGravity, so only the surplus is added: a
    // multiplier of 2 adds one more gravity, 1 adds nothing.
    m_Rigidbody->AddForce(gravity * m_GravityMultiplier - gravity);
    if (m_Rigidbody->Velocity().y < 0.0f) {
        m_GroundCheckDistance = m_OrigGroundCheckDistance;
        m_GroundCheckDistanceOffset = m_OrigGroundCheckOffsetDistance;
    } else {
        // While rising, the rays are just 0.02 long, too short to catch the ground being left.
        m_GroundCheckDistance = 0.01f;
        m_GroundCheckDistanceOffset = 0.01f;
    }
}

void CharacterController::Movement() {
    if (platform::Engine::Current().GetTime().DeltaTime() <= 0.0f || !m_Rigidbody) return;
    const glm::vec3 v = m_Transform->Forward() * MoveSpeed * m_ForwardAmount +
                        m_Transform->Right() * MoveSpeed * m_TurnAmount;
    // The vertical speed is carried over so that jumps and falls survive; the horizontal speed is
    // replaced on each step.
    m_Rigidbody->SetVelocity({v.x, m_Rigidbody->Velocity().y, v.z});
}

void CharacterController::Constraints(bool value) {
    if (!m_Rigidbody) return;
    if (value)
        m_Rigidbody->Constraints = FreezeRotation | FreezeVertical;
    else
        m_Rigidbody->Constraints &= ~FreezeVertical;
}

void CharacterController::UpdateAnimator(const glm::vec3& move) {
    if (!m_Animator) return;
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    m_Animator->SetFloat("Forward", move.z, 0.2f, dt);
    // Damping time grows with forward speed: 0.1 s at rest or backwards, 0.2 s at 0.5, 0.3 s at 1.
    const float turnDamp = 0.1f + (0.3f - 0.1f) * std::clamp(m_ForwardAmount, 0.0f, 1.0f);
    m_Animator->SetFloat("Turn", move.x, turnDamp, dt);
    m_Animator->SetBool("OnGround", m_IsGrounded);
    m_Animator->SetBool("Crouch", m_Crouching);
}

void CharacterController::CameraMovement(float X, float Y) {
    if (m_Camera && CameraTracker) m_Camera->transform().SetPosition(CameraTracker->Position());
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    mouseX = CameraSensitivity * X * dt;
    mouseY = CameraSensitivity * Y * dt;
    // The pitch is accumulated here and limited to 60 degrees either way, while the yaw below
    // turns the whole character and so steers Movement too.
    XRotateCamera = std::clamp(XRotateCamera - mouseY, -60.0f, 60.0f);
    if (m_Camera)
        m_Camera->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(XRotateCamera), glm::vec3(1, 0, 0)));
    transform().Rotate({0.0f, mouseX, 0.0f});
}

} // namespace Nook
