#pragma once
// Rigidbody: makes its object move under physics. Its colliders are those on its object and
// on children without a nearer rigidbody (one compound body). A dynamic body's pose is
// written to its transform after every physics step; setting the transform from code
// teleports it. A kinematic body follows its transform (or MovePosition/MoveRotation) and
// pushes dynamic bodies out of its way; a jump of more than a metre in one step moves it
// without pushing. Bodies that rest fall asleep (kinematic ones too) and wake when moved,
// pushed, or when what they rest on goes away.
//
// The body's origin is its transform's origin: the centre of mass does not follow offset
// colliders.
//
// The settings are plain fields; changes are applied before the next physics step, or at
// once by any method below that needs them. Units: kilograms, metres, seconds, radians.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace platform {

class Collider;
class PhysicsWorld;

// Bits of Rigidbody::Constraints.
struct RigidbodyConstraints {
    enum : int {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };
};

enum class ForceMode {
    Force,          // newtons, spread over the next step
    Acceleration,   // m/s^2 over the next step, whatever the mass
    Impulse,        // newton-seconds, at once
    VelocityChange, // m/s, at once, whatever the mass
};

class Rigidbody : public Behaviour {
  public:
    float Mass = 1.0f;         // kg, above zero
    float Drag = 0.0f;         // 1/s: velocity decays as exp(-Drag * t)
    float AngularDrag = 0.05f; // 1/s, same for spin
    bool UseGravity = true;
    bool IsKinematic = false;                     // moved by its transform, not by forces
    int Constraints = RigidbodyConstraints::None; // RigidbodyConstraints bits

    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    static void Describe(TypeInfo<Rigidbody>& t);

    void OnEnable() override;
    void OnDisable() override;

    // m/s, world space. Frozen axes read and stay zero.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    // rad/s, world space.
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // World pose of the body as the physics world has it (the transform's after each step).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Moves the body to the pose during the next step: a kinematic body sweeps there and
    // pushes what is in the way, a dynamic one is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void WakeUp();
    void Sleep();
    bool IsSleeping() const;

    // The colliders that make up this body's shape.
    const std::vector<Collider*>& Colliders() const { return members; }

  private:
    friend class PhysicsWorld;
    friend class TriggerTracker;

    // The settings last given to Bullet.
    struct Applied {
        float Mass = -1.0f;
        float Drag = -1.0f;
        float AngularDrag = -1.0f;
        bool UseGravity = false;
        bool IsKinematic = false;
        int Constraints = -1;
    };
    bool Kinematic() const { return applied.IsKinematic; }
    void SyncSettings();

    PhysicsWorld* physics = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> members;
    Applied applied;
    glm::vec3 linearFactor{1.0f};
    glm::vec3 angularFactor{1.0f};
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1, 0, 0, 0};
    bool movePending = false;
    bool rotatePending = false;
    bool writeBack = false;    // the pose must reach the transform after this step
    bool activeBefore = false; // awake when the step began
    bool shapeDirty = false;
    bool hasSolids = false;
    std::uint64_t syncedStamp = 0;
    std::size_t listIndex = 0;
};

} // namespace platform
