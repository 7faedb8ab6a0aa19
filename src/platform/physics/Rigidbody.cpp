/*
 * Connects a component's settings and calls to the Bullet body that PhysicsWorld simulates.
 * Enabling registers it there and disabling removes it. Calls that set velocity or add force first
 * bring Bullet up to date with changed fields, then act on the body; without a body, or on a
 * kinematic one, they do nothing. The getters fall back to zero or to the transform when there is
 * no body.
 */
#include "platform/physics/Rigidbody.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/PhysicsWorld.hpp"

#include <btBulletDynamicsCommon.h>

namespace platform {

Rigidbody::Rigidbody() = default;

// A copy carries the settings only; it gets its own body when its object enables it.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), Mass(other.Mass), Drag(other.Drag), AngularDrag(other.AngularDrag),
      UseGravity(other.UseGravity), IsKinematic(other.IsKinematic), Constraints(other.Constraints) {}

Rigidbody::~Rigidbody() {
    if (physics) physics->DropBody(*this);
}

// A new setting needs an entry here and also in the copy constructor, Applied and SyncSettings, or
// copies lose it and its changes go unnoticed.
void Rigidbody::Describe(TypeInfo<Rigidbody>& t) {
    t.Field("Mass", &Rigidbody::Mass);
    t.Field("Drag", &Rigidbody::Drag);
    t.Field("AngularDrag", &Rigidbody::AngularDrag);
    t.Field("UseGravity", &Rigidbody::UseGravity);
    t.Field("IsKinematic", &Rigidbody::IsKinematic);
    t.Field("Constraints", &Rigidbody::Constraints);
    t.Operation("WakeUp", &Rigidbody::WakeUp);
    t.Operation("Sleep", &Rigidbody::Sleep);
}

void Rigidbody::OnEnable() {
    // The engine of the object's own world comes first, the current one is the fallback; with
    // neither, the body stays unregistered.
    Engine* engine = world().GetEngine();
    if (!engine) engine = Engine::CurrentOrNull();
    if (engine) engine->System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics) physics->RemoveBody(*this);
}

void Rigidbody::SyncSettings() {
    if (!physics) return;
    if (applied.Mass != Mass || applied.Drag != Drag || applied.AngularDrag != AngularDrag ||
        applied.UseGravity != UseGravity || applied.IsKinematic != IsKinematic ||
        applied.Constraints != Constraints)
        physics->ApplySettings(*this);
}

glm::vec3 Rigidbody::Velocity() const {
    return body ? ToGlm(body->getLinearVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    // Kinematic() reads the applied flag, not the public field, so a fresh change of IsKinematic
    // counts only after this sync.
    SyncSettings();
    if (!body || Kinematic()) return;
    // Bullet stores a set velocity as given, so frozen axes are removed here: (3, 4, 0) with
    // factor (1, 0, 1) becomes (3, 0, 0).
    body->setLinearVelocity(ToBullet(v * linearFactor));
    // Setting zero leaves a sleeping body asleep.
    if (v != glm::vec3(0.0f)) body->activate(true);
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body ? ToGlm(body->getAngularVelocity()) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    SyncSettings();
    if (!body || Kinematic()) return;
    body->setAngularVelocity(ToBullet(w * angularFactor));
    if (w != glm::vec3(0.0f)) body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    SyncSettings();
    if (!body || Kinematic()) return;
    const btVector3 f = ToBullet(force);
    const btScalar mass = applied.Mass > 1e-4f ? applied.Mass : 1e-4f;
    // Bullet applies the linear factor to forces and impulses, so frozen axes stay frozen.
    switch (mode) {
    case ForceMode::Force:
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Cancels Bullet's division by mass: 5 m/s^2 on 2 kg becomes a force of 10 N.
        body->applyCentralForce(f * mass);
        break;
    case ForceMode::Impulse:
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body->applyCentralImpulse(f * mass);
        break;
    }
    body->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    SyncSettings();
    if (!body || Kinematic()) return;
    const btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
        // Mass-independent: scale by the world inertia so the spin changes by `torque` itself.
        const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
        // With an inverse inertia of 0.5 on each axis, a torque of 3 becomes 6, which Bullet
        // scales back to 3. A zero determinant means there is no inverse, so the torque goes in
        // unscaled.
        const btVector3 scaled = invInertia.determinant() != 0 ? invInertia.inverse() * t : t;
        if (mode == ForceMode::Acceleration)
            body->applyTorque(scaled);
        else
            body->applyTorqueImpulse(scaled);
        break;
    }
    }
    body->activate(true);
}

glm::vec3 Rigidbody::Position() const {
    return body ? ToGlm(body->getWorldTransform().getOrigin()) : transform().Position();
}

glm::quat Rigidbody::Rotation() const {
    return body ? ToGlm(body->getWorldTransform().getRotation()) : transform().Rotation();
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Only stored until the step, so a second call replaces the first. Rotation has its own flag,
    // so either can be requested alone.
    movePosition = position;
    movePending = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation = glm::normalize(rotation);
    rotatePending = true;
}

void Rigidbody::WakeUp() {
    if (body) body->activate(true);
}

void Rigidbody::Sleep() {
    if (!body || Kinematic()) return;
    // Cleared before sleeping so the body does not resume its old motion when it wakes.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    return body && body->getActivationState() == ISLAND_SLEEPING;
}

} // namespace platform
