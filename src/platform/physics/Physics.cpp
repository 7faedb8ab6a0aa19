/*
 * Forwards the static physics calls of game code to the PhysicsWorld of the current engine.
 * Queries and getters look the world up without creating it and fall back to a miss or a default
 * value when there is none. Setters go through EnsureCurrent, which asks the engine for the system
 * and so lets settings be made before anything else has used physics. The mouse helpers at the end
 * build on the same raycasts.
 */
#include "platform/physics/Physics.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace platform {

namespace {

// Returns null only when no engine is running; `what` names the refused call in the warning.
PhysicsWorld* EnsureCurrent(const char* what) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        LogWarning(std::string("PHYSICS: ") + what + " needs a running engine; ignored.");
        return nullptr;
    }
    return &engine->System<PhysicsWorld>();
}

} // namespace

// Inside this struct the name Collider means the field, which hides the class of the same name.
Rigidbody* RaycastHit::Rigidbody() const {
    return Collider ? Collider->AttachedRigidbody() : nullptr;
}
Transform* RaycastHit::Transform() const {
    return Collider ? &Collider->transform() : nullptr;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, mask, triggers, nullptr);
}

// On a miss `hit` keeps its old contents, so read it only after a true result.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, QueryTriggerInteraction triggers) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, maxDistance, mask, triggers, &hit);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.Origin, ray.Direction, hit, maxDistance, mask, triggers);
}

// With no world the list is empty, the same as when nothing is hit.
std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, LayerMask mask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    if (const PhysicsWorld* w = PhysicsWorld::Current())
        w->RaycastAll(origin, direction, maxDistance, mask, triggers, hits);
    return hits;
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, QueryTriggerInteraction triggers,
                         const ColliderFilter& accept) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->SphereCast(origin, radius, direction, maxDistance, mask, triggers, accept, hit);
}

Collider* Physics::ScreenPick(const Camera& camera, glm::vec2 pixels) {
    const Ray ray = camera.ScreenPointToRay(pixels);
    RaycastHit hit;
    // The ray's length is the depth between the clip planes: near 0.5 and far 100 give 99.5. Mask
    // and trigger mode are the defaults, so colliders on layer 2 cannot be picked, and triggers
    // can be while QueriesHitTriggers is on.
    if (!Raycast(ray, hit, camera.FarClipPlane - camera.NearClipPlane)) return nullptr;
    return hit.Collider;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = EnsureCurrent("IgnoreLayerCollision")) w->IgnoreLayerCollision(a, b, ignore);
}

// Without a world this is false, matching a matrix in which all layers collide.
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    const PhysicsWorld* w = PhysicsWorld::Current();
    return w && !w->LayersCollide(a, b);
}

glm::vec3 Physics::Gravity() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    // The fallback has to equal the documented default, or the value would appear to change once a
    // world exists.
    return w ? w->Gravity() : glm::vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(const glm::vec3& gravity) {
    if (PhysicsWorld* w = EnsureCurrent("SetGravity")) w->SetGravity(gravity);
}

bool Physics::QueriesHitTriggers() {
    const PhysicsWorld* w = PhysicsWorld::Current();
    // No world counts as true, which is the default of the setting.
    return !w || w->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = EnsureCurrent("SetQueriesHitTriggers")) w->SetQueriesHitTriggers(hit);
}

void Physics::SyncTransforms() {
    // Does not create a world: without one there are no physics objects to update.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

void DispatchMouseDown(Collider& collider) {
    // The receivers are collected before any handler runs, because OnMouseDown may add or remove
    // components and so disturb a loop over the live list.
    std::vector<Ref<Behaviour>> receivers;
    for (auto& c : collider.gameObject().Components())
        if (c->IsBehaviour()) receivers.emplace_back(static_cast<Behaviour*>(c.get()));
    // Each receiver is checked again right before its call, so one that an earlier handler
    // destroyed or disabled is skipped.
    for (auto& r : receivers)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) b->OnMouseDown();
}

} // namespace platform
