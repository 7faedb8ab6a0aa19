#pragma once
// Collider: the base of every collision shape. A collider belongs to the nearest enabled
// Rigidbody on its object or a parent; without one it is static (it still follows its
// transform when code moves it). It joins the physics world when enabled and leaves it when
// disabled, deactivated or destroyed, which ends its trigger contacts with OnTriggerExit.
//
// Shapes take the transform's lossy scale when they are built. Changing a shape field,
// IsTrigger, the scale or the collider's parent is noticed at the next physics step;
// Refresh() applies it at once.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
  public:
    bool IsTrigger = false; // overlaps are reported, nothing is pushed

    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    static void Describe(TypeInfo<Collider>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The rigidbody this collider moves with, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Rebuilds the shape from the current fields and scale.
    void Refresh();
    // True while the collider is part of a physics world.
    bool InWorld() const { return physics != nullptr; }

  protected:
    // Shape in the collider's own frame, scaled by `scale` (the lossy scale). The shape's
    // origin sits at ShapeCenter() * scale in the collider's frame.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) = 0;
    virtual glm::vec3 ShapeCenter() const { return glm::vec3(0.0f); }
    // The fields a shape was built from, kept so that edits are noticed.
    virtual void RememberShape() = 0;
    virtual bool ShapeChanged() const = 0;
    // Concave shapes never join a moving body's compound shape.
    virtual bool CanJoinBody() const { return true; }

  private:
    friend class PhysicsWorld;
    friend class TriggerTracker;

    PhysicsWorld* physics = nullptr;
    Rigidbody* body = nullptr; // nearest registered rigidbody, also for standalone colliders
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // own collision object, when not part of a body
    glm::vec3 builtScale{1.0f};
    bool builtTrigger = false;
    bool member = false; // part of body's shape
    int childIndex = -1; // in body's compound shape, -1 when the body uses the shape directly
    Transform* builtParent = nullptr;
    std::uint64_t syncedStamp = 0;
    std::uint32_t serial = 0; // registration order; orders trigger events deterministically
    std::size_t listIndex = 0;
};

} // namespace platform
