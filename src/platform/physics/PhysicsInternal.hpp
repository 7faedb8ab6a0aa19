#pragma once
// What the physics module stores in Bullet's collision objects, and how it reads it back.
// Internal to the physics module.
//
//   user pointer  the Collider (own object) or the Rigidbody (body object)
//   user index    ObjectKind
//   user index 2  ObjectFlags
//   user index 3  the game object's layer, refreshed every step
// Every collider's shape carries its Collider as user pointer, so a compound child's index
// (from a contact point or a ray hit) leads back to its collider.

#include <btBulletDynamicsCommon.h>

namespace platform {

class Collider;
class Rigidbody;

enum ObjectKind : int {
    KindCollider = 1,
    KindBody = 2,
};

enum ObjectFlags : int {
    FlagTrigger = 1, // no contact response
    FlagHasBody = 2, // moves with a rigidbody
    FlagDynamic = 4, // a dynamic (not kinematic) body
    FlagSolid = 8,   // has a shape that collides
};

// The collider of a collision object; `childIndex` picks the child of a compound body shape
// (-1 or out of range: the object's own shape).
inline Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == KindCollider) return static_cast<Collider*>(object->getUserPointer());
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<Collider*>(shape->getUserPointer());
}

} // namespace platform
