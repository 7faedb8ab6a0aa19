#pragma once
// PhysicsWorld: the Bullet dynamics world of one engine, an EngineSystem that steps once per
// engine fixed step (FramePhase::PhysicsStep) with the fixed delta and no sub-steps.
//
// Each step: transforms that code moved are pushed into Bullet (kinematic bodies follow,
// dynamic bodies teleport, static colliders move); Bullet steps; dynamic bodies' poses are
// written back to their transforms; trigger overlaps are compared with the step before and
// OnTriggerEnter/Exit are sent, after the step, never during it.
//
// Pairs meet only when the layer matrix lets their layers collide and at least one side
// moves with a rigidbody: static colliders never meet, kinematic and static solids pass
// through each other (a trigger on either still reports), and a body's own colliders never
// meet each other. A rigidbody's solid shape pairs with the layer of the rigidbody's object;
// rays test each collider's own layer. Layers are read afresh every step.
//
// Components find the world with engine.System<PhysicsWorld>() (created on first use) and
// register themselves when enabled; game code uses the static Physics API.

#include "platform/physics/Physics.hpp"
#include "platform/physics/TriggerTracker.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btCollisionShape;
class btCollisionObject;
class btTransform;

namespace platform {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr int Order = SystemOrder::Physics;
    // The physics world of the current engine, or null.
    static PhysicsWorld* Current();

    void OnPhase(FramePhase phase) override;

    // One physics step of `dt` seconds with everything around it (see the top of this file).
    void Step(float dt);
    // Pushes moved transforms into Bullet and refreshes bounds, outside a step.
    void SyncTransforms();

    glm::vec3 Gravity() const { return gravity; } // m/s^2
    void SetGravity(const glm::vec3& gravity);

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersCollide(int layerA, int layerB) const { return (collides[layerA & 31] >> (layerB & 31)) & 1u; }
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers = hit; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                 QueryTriggerInteraction triggers, RaycastHit* hit) const;
    void RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                    QueryTriggerInteraction triggers, std::vector<RaycastHit>& out) const;
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    LayerMask mask, QueryTriggerInteraction triggers, const ColliderFilter& accept,
                    RaycastHit& hit) const;

    const TriggerTracker& Triggers() const { return triggers; }
    std::size_t BodyCount() const { return bodies.size(); }
    std::size_t ColliderCount() const { return colliders.size(); }
    btDiscreteDynamicsWorld& Bullet() { return *dynamics; }

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    void DropCollider(Collider& collider); // teardown: no events, no reassignment
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void DropBody(Rigidbody& body);
    void ApplySettings(Rigidbody& body);

  private:
    void PushTransforms();
    void PullTransforms();
    void CollectTriggers();

    void BuildShape(Collider& c);
    void Place(Collider& c, Rigidbody* body);
    void Unplace(Collider& c);
    Rigidbody* FindBody(const Collider& c) const;
    void CreateStandalone(Collider& c);
    void RebuildShape(Rigidbody& rb);
    void FlushBodies();
    void UpdateMass(Rigidbody& rb);
    void UpdateBodyFlags(Rigidbody& rb);
    void AddToBullet(Rigidbody& rb);
    void RemoveFromBullet(Rigidbody& rb);
    void WakeTouching(const btCollisionObject& object);
    btTransform ColliderPose(const Collider& c) const;
    btTransform LocalPose(const Rigidbody& rb, const Collider& c) const;
    template <class T> static void SwapRemove(std::vector<T*>& list, T& item);
    bool TriggersHit(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide ||
               (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }

    Engine& engine;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t collides[32];
    bool queriesHitTriggers = true;

    // Declared in build order; destroyed in reverse.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btCollisionShape> emptyShape; // bodies whose colliders are all triggers

    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<Rigidbody*> dirtyBodies;
    TriggerTracker triggers;
    std::uint32_t nextSerial = 0;
};

} // namespace platform
