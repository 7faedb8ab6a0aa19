#pragma once
// Nook::CharacterController: the game's locomotion. It sets the rigid body's velocity from a
// move vector, keeps the character on the ground through its Grounder probe (while grounded
// the physics engine may not change its height), feeds the animator, and turns the
// character and pitches its look camera from the look input.

#include "platform/animation/Animator.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/object/Component.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "player/Grounder.hpp"

namespace Nook {

class CharacterController : public platform::Behaviour {
  public:
    platform::Ref<platform::Animator> m_Character;
    platform::Ref<platform::Transform> CameraTracker;
    float MoveSpeed = 1.0f;           // m/s at a move amount of 1
    float m_JumpPower = 5.0f;         // m/s upwards
    float CameraSensitivity = 100.0f; // degrees per second per unit of look axis
    platform::Ref<platform::VirtualCamera> m_Camera;
    bool m_IsGrounded = false;
    platform::AssetRef<Grounder> m_Grounder;
    float m_GroundCheckDistance = 0.2f;
    float m_GroundCheckDistanceOffset = 0.1f;
    float m_GravityMultiplier = 2.0f;
    platform::LayerMask GroundMask = platform::Physics::DefaultRaycastLayers;
    platform::Ref<platform::Animator> m_Animator;
    platform::Ref<platform::Transform> m_Transform;
    platform::Ref<platform::Rigidbody> m_Rigidbody;
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    float m_OrigGroundCheckDistance = 0.0f;
    float m_OrigGroundCheckOffsetDistance = 0.0f;
    float XRotateCamera = 0.0f; // degrees, within [-60, 60]
    float mouseX = 0.0f;
    float mouseY = 0.0f;
    bool m_Crouching = false;

    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeVertical = 4;

    static void Describe(platform::TypeInfo<CharacterController>& t);
    void Start() override;

    // One locomotion step; `move` is in world space.
    void Move(glm::vec3 move, bool Jump, bool Crouch);
    // One look step from the horizontal and vertical look axes.
    void CameraMovement(float X, float Y);

    void HandleGroundedMovement(bool jump);
    void HandleAirborneMovement();
    void Movement();
    void Constraints(bool value);
    void UpdateAnimator(const glm::vec3& move);
};

} // namespace Nook
