/*
 * Ties a collider's lifetime to PhysicsWorld: enabling registers it, while disabling, refreshing
 * and destruction go through the physics pointer and do nothing when it is null.
 */
#include "platform/physics/Collider.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

namespace platform {

Collider::Collider() = default;

// A copy is a new collider: it joins a world when its own object enables it.
Collider::Collider(const Collider& other) : Behaviour(other), IsTrigger(other.IsTrigger) {}

// The derived part is already destroyed here, so a subclass's shape methods can no longer be
// reached.
Collider::~Collider() {
    if (physics) physics->DropCollider(*this);
}

void Collider::Describe(TypeInfo<Collider>& t) {
    t.Field("IsTrigger", &Collider::IsTrigger);
}

void Collider::OnEnable() {
    Engine* engine = world().GetEngine();
    // The object's own world comes first; with no engine from either source, nothing is
    // registered.
    if (!engine) engine = Engine::CurrentOrNull();
    if (engine) engine->System<PhysicsWorld>().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics) physics->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    return body;
}

void Collider::Refresh() {
    if (physics) physics->RefreshCollider(*this);
}

} // namespace platform
