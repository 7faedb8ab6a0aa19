/*
 * Keeps a Bullet dynamics world in step with the engine's Rigidbody and Collider components. Each
 * physics step pushes changed settings and transforms into Bullet, advances it once, writes body
 * poses back and then gathers trigger overlaps from the contact manifolds. A solid collider that
 * can join its rigidbody becomes part of that body's shape; other colliders with a shape get a
 * collision object of their own. Membership changes only mark a body dirty, and FlushBodies must
 * rebuild it before a shape it used is freed. Change stamps tell transforms moved by code from
 * those the step wrote itself.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsInternal.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// Bullet's default sleeping thresholds (0.8 m/s, 1 rad/s) put slowly rolling items to sleep;
// these keep anything visibly moving awake.
constexpr btScalar LinearSleepThreshold = 0.1f;
constexpr btScalar AngularSleepThreshold = 0.1f;

// A kinematic body that code moves further than this in one step jumped there: it must not
// fling what it lands on with the speed of the jump.
constexpr btScalar KinematicJump = 1.0f; // metres

// Checks the layer matrix on every pair Bullet is about to collide. A pair whose layers stop
// colliding loses its contact algorithm, and with it any stale contacts.
class LayerDispatcher : public btCollisionDispatcher {
  public:
    LayerDispatcher(btCollisionConfiguration* config, const std::uint32_t* matrix)
        : btCollisionDispatcher(config), collides(matrix) {
        setNearCallback(&NearCallback);
    }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<LayerDispatcher&>(d);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        // The row is a's layer and the bit is b's: for layers 3 and 5, bit 5 of collides[3]
        // decides. Only one of the two rows is read, so the matrix has to stay symmetric. The mask
        // with 31 keeps both numbers inside it.
        if (!((self.collides[a->getUserIndex3() & 31] >> (b->getUserIndex3() & 31)) & 1u)) {
            if (pair.m_algorithm) {
                // The memory belongs to the dispatcher, so the destructor runs by hand before the
                // block is handed back. The null pointer makes Bullet create a new algorithm if
                // the layers collide again.
                pair.m_algorithm->~btCollisionAlgorithm();
                d.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
    }

    // Points at the world's own matrix, not a copy, so a change made by IgnoreLayerCollision
    // counts from the next dispatch on.
    const std::uint32_t* collides;
};

// The user index says which type the user pointer holds, so it must be checked before the cast.
// The result is null for a collider that has no rigidbody.
Rigidbody* OwnerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == KindBody) return static_cast<Rigidbody*>(o->getUserPointer());
    return static_cast<Collider*>(o->getUserPointer())->AttachedRigidbody();
}

// The broadphase rules that do not change from step to step (see the top of the header).
class PairFilter : public btOverlapFilterCallback {
  public:
    // Bullet asks this when a pair is about to enter the cache, not on every step. A body whose
    // flags change is therefore taken out of the world and added again, so that its pairs are
    // judged afresh.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const int fa = a->getUserIndex2();
        const int fb = b->getUserIndex2();
        // A body without joined colliders has neither flag and pairs with nothing; its standalone
        // colliders are judged on their own.
        if (!(fa & (FlagSolid | FlagTrigger)) || !(fb & (FlagSolid | FlagTrigger))) return false;
        if (!((fa | fb) & FlagHasBody)) return false;
        // Two solids need a dynamic side, so kinematic against static makes no pair. A trigger
        // needs none, as long as one side has a body.
        if (!((fa | fb) & (FlagTrigger | FlagDynamic))) return false;
        const Rigidbody* ra = OwnerOf(a);
        // Parts of one rigidbody never pair with each other, such as a body and its own trigger. A
        // null owner means a static collider, which cannot share a body with the other side.
        return !ra || ra != OwnerOf(b);
    }
};

// The first test allows a distance of one millionth of a unit, since it compares squares. The
// quaternions q and -q are the same rotation, hence the absolute value of the dot product.
bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < 1e-12f &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < 1e-7f;
}

} // namespace

// Constant-time removal that does not keep the order: taking index 1 out of four moves the item at
// 3 to 1 and corrects its listIndex. It also holds when the item is the last one. The item must be
// in the list, and its own listIndex is stale afterwards.
template <class T> void PhysicsWorld::SwapRemove(std::vector<T*>& list, T& item) {
    const std::size_t i = item.listIndex;
    list[i] = list.back();
    list[i]->listIndex = i;
    list.pop_back();
}

PhysicsWorld::PhysicsWorld(Engine& e) : engine(e) {
    // All bits set: each layer collides with each other layer, and with itself, until told
    // otherwise.
    std::fill(std::begin(collides), std::end(collides), ~std::uint32_t(0));
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<LayerDispatcher>(config.get(), collides);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         config.get());
    filter = std::make_unique<PairFilter>();
    dynamics->getPairCache()->setOverlapFilterCallback(filter.get());
    dynamics->setGravity(ToBullet(gravity));
    // Only what moves needs its bounds refreshed each step: resting bodies and still static
    // colliders keep theirs, and the step costs what moves, not the size of the house. A
    // static collider moved by code refreshes its own bounds (PushTransforms).
    dynamics->setForceUpdateAllAabbs(false);
    // Stands in as the collision shape of bodies that have no joined colliders, because a Bullet
    // body needs some shape.
    emptyShape = std::make_unique<btEmptyShape>();
}

PhysicsWorld::~PhysicsWorld() {
    // Teardown uses the Drop methods, which send no exit callbacks and place nothing anew. Bodies
    // go first and let go of their members, so that no body still uses a shape when DropCollider
    // frees it. Each call pops one entry, which ends the loops.
    triggers.Clear();
    while (!bodies.empty())
        DropBody(*bodies.back());
    while (!colliders.empty())
        DropCollider(*colliders.back());
}

PhysicsWorld* PhysicsWorld::Current() {
    const Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::PhysicsStep) Step(engine.GetTime().FixedDeltaTime());
}

void PhysicsWorld::SetGravity(const glm::vec3& g) {
    gravity = g;
    dynamics->setGravity(ToBullet(g));
    // The bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own setGravity passes them by and
    // each needs the new value here.
    for (Rigidbody* rb : bodies)
        if (rb->applied.UseGravity && !rb->Kinematic()) rb->body->setGravity(ToBullet(g));
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        LogError("PHYSICS: IgnoreLayerCollision: layers must be 0 to 31 (got " + std::to_string(a) + ", " +
                 std::to_string(b) + ").");
        return;
    }
    if (ignore) {
        // Both rows are written to keep the matrix symmetric: for 3 and 5, bit 5 of row 3 and bit
        // 3 of row 5.
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    } else {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    }
}

// ---- Registration ---------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    // The search starts at the collider's own object, so the nearest rigidbody wins. One that is
    // not registered with this world is passed over and the search goes on upwards, which is how
    // RemoveBody finds the next owner.
    for (const Transform* t = &c.transform(); t; t = t->Parent())
        if (Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->physics == this) return rb;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.physics) return;
    c.physics = this;
    c.serial = ++nextSerial;
    c.listIndex = colliders.size();
    colliders.push_back(&c);
    // The shape comes first: Place looks at it, and ColliderPose uses the scale that BuildShape
    // records.
    BuildShape(c);
    Place(c, FindBody(c));
    FlushBodies();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (c.physics != this) return;
    // Taken now because Unplace clears c.body, while the exit callbacks at the end still need the
    // body.
    Ref<Rigidbody> body(c.body);
    std::vector<TriggerTracker::Event> ended = triggers.Detach(c);
    Unplace(c);
    // Until this rebuild the body's collision shape still refers to c.shape, so the reset below
    // must not come earlier.
    FlushBodies();
    c.shape.reset();
    SwapRemove(colliders, c);
    c.physics = nullptr;
    // Last: the callbacks may do anything, including destroying this collider's object.
    if (!ended.empty()) triggers.SendExits(ended, c, body.Get());
}

// Same order as RemoveCollider, but the overlaps that Detach ends are discarded instead of being
// sent to callbacks.
void PhysicsWorld::DropCollider(Collider& c) {
    if (c.physics != this) return;
    triggers.Detach(c);
    Unplace(c);
    FlushBodies();
    c.shape.reset();
    SwapRemove(colliders, c);
    c.physics = nullptr;
}

// Rebuilds a collider in place. It keeps its slot in the list, so PushTransforms can call this
// inside its loop, and no exit events are sent. The first flush frees the body from the old shape,
// the second gives it the new one.
void PhysicsWorld::RefreshCollider(Collider& c) {
    if (c.physics != this) return;
    Unplace(c);
    FlushBodies();
    c.shape.reset();
    BuildShape(c);
    Place(c, FindBody(c));
    FlushBodies();
}

void PhysicsWorld::BuildShape(Collider& c) {
    const Transform& t = c.transform();
    // Scale, trigger flag and parent are remembered so that PushTransforms can notice when one of
    // them no longer matches.
    c.builtScale = t.LossyScale();
    c.builtTrigger = c.IsTrigger;
    c.builtParent = t.Parent();
    c.shape = c.CreateShape(c.builtScale);
    c.RememberShape();
    // A child of a compound has no collision object of its own, so the shape itself has to lead
    // back to the collider.
    if (c.shape) c.shape->setUserPointer(&c);
}

void PhysicsWorld::Place(Collider& c, Rigidbody* rb) {
    c.body = rb;
    c.member = false;
    c.childIndex = -1;
    // A collider without a shape is listed as well, so that it is placed again when the body is
    // removed.
    if (rb) rb->members.push_back(&c);
    if (!c.shape) return;
    // Triggers never join the compound, because contact response is switched off for a whole
    // collision object. They follow the body as kinematic objects instead. For a joined collider,
    // RebuildShape sets childIndex later.
    if (rb && c.CanJoinBody() && !c.IsTrigger) {
        c.member = true;
        rb->shapeDirty = true;
        dirtyBodies.push_back(rb);
    } else {
        CreateStandalone(c);
    }
    c.syncedStamp = c.transform().ChangeStamp();
}

void PhysicsWorld::Unplace(Collider& c) {
    if (Rigidbody* rb = c.body) {
        auto& list = rb->members;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
        if (c.member) {
            // The body's Bullet shape still holds this collider's shape after this; the caller
            // must run FlushBodies before freeing it.
            rb->shapeDirty = true;
            dirtyBodies.push_back(rb);
        }
    }
    if (c.object) {
        // Must precede the removal, which discards the manifolds that tell what was touching.
        WakeTouching(*c.object);
        dynamics->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    c.body = nullptr;
    c.member = false;
    c.childIndex = -1;
}

void PhysicsWorld::WakeTouching(const btCollisionObject& o) {
    // Bullet keeps a body asleep when what held it up goes away; it must fall.
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        // A manifold can exist for two objects whose bounds overlap without any contact point;
        // those are not touching.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = m->getBody0() == &o   ? m->getBody1()
                                         : m->getBody1() == &o ? m->getBody0()
                                                               : nullptr;
        if (other && !other->isStaticOrKinematicObject())
            const_cast<btCollisionObject*>(other)->activate(true);
    }
}

void PhysicsWorld::CreateStandalone(Collider& c) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape.get());
    const btTransform pose = ColliderPose(c);
    object->setWorldTransform(pose);
    // With both poses equal, Bullet derives no velocity for a kinematic object from its first
    // placement.
    object->setInterpolationWorldTransform(pose);
    int flags = object->getCollisionFlags();
    int ours = c.IsTrigger ? FlagTrigger : FlagSolid;
    if (c.IsTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.body) {
        // Moves with a rigidbody: Bullet sees a kinematic object that never sleeps.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setActivationState(DISABLE_DEACTIVATION);
        ours |= FlagHasBody;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Static solids rest like Bullet's static bodies; static triggers stay awake so that a
        // body asleep inside one keeps its overlap up to date when the trigger is moved.
        if (!c.IsTrigger) object->setActivationState(ISLAND_SLEEPING);
    }
    object->setCollisionFlags(flags);
    object->setUserPointer(&c);
    object->setUserIndex(KindCollider);
    object->setUserIndex2(ours);
    object->setUserIndex3(c.gameObject().Layer());
    // Bullet's group masks are left open on purpose: PairFilter and LayerDispatcher make the
    // decisions.
    dynamics->addCollisionObject(object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
    c.object = std::move(object);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.physics) return;
    rb.physics = this;
    rb.listIndex = bodies.size();
    bodies.push_back(&rb);
    // Mass and inertia here are placeholders; UpdateMass replaces them through ApplySettings and
    // again once the shape is built.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, emptyShape.get(), btVector3(1, 1, 1));
    rb.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *rb.body;
    b.setUserPointer(&rb);
    b.setUserIndex(KindBody);
    b.setUserIndex3(rb.gameObject().Layer());
    // Has to be set before the body is added, since addRigidBody would otherwise give it the
    // world's gravity even with UseGravity off.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b.setSleepingThresholds(LinearSleepThreshold, AngularSleepThreshold);
    const Transform& t = rb.transform();
    const btTransform pose = ToBullet(t.Position(), t.Rotation());
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    rb.syncedStamp = t.ChangeStamp();
    rb.applied = Rigidbody::Applied{};
    rb.applied.IsKinematic = !rb.IsKinematic; // forces every setting through
    ApplySettings(rb);
    AddToBullet(rb);

    // Colliders already in the world that now belong to this body.
    std::vector<Collider*> below;
    rb.gameObject().GetComponentsInChildren<Collider>(below);
    for (Collider* c : below) {
        // Skips colliders that are not registered here, already belong to this body, or have a
        // nearer rigidbody between them and this one.
        if (c->physics != this || c->body == &rb || FindBody(*c) != &rb) continue;
        Unplace(*c);
        Place(*c, &rb);
    }
    rb.shapeDirty = true;
    dirtyBodies.push_back(&rb);
    FlushBodies();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.physics != this) return;
    RemoveFromBullet(rb);
    SwapRemove(bodies, rb);
    // Cleared before the members are placed again, so that FindBody no longer returns this body
    // and FlushBodies skips the entries Unplace adds for it.
    rb.physics = nullptr;
    // A copy, because Unplace erases from rb.members during the loop.
    const std::vector<Collider*> attached = rb.members;
    for (Collider* c : attached) {
        Unplace(*c);
        Place(*c, FindBody(*c));
    }
    rb.members.clear();
    FlushBodies();
    rb.body.reset();
    rb.compound.reset();
}

void PhysicsWorld::DropBody(Rigidbody& rb) {
    if (rb.physics != this) return;
    RemoveFromBullet(rb);
    SwapRemove(bodies, rb);
    rb.physics = nullptr;
    for (Collider* c : rb.members) {
        // Left standing as they are; DropCollider follows during teardown.
        c->body = nullptr;
        // Standalone objects of these colliders stay in the Bullet world until DropCollider
        // removes them.
        c->member = false;
        c->childIndex = -1;
    }
    rb.members.clear();
    rb.body.reset();
    rb.compound.reset();
}

void PhysicsWorld::AddToBullet(Rigidbody& rb) {
    dynamics->addRigidBody(rb.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::RemoveFromBullet(Rigidbody& rb) {
    // The broadphase handle is set only while the body is in the world, so a call for a body
    // outside it does nothing.
    if (!rb.body || !rb.body->getBroadphaseHandle()) return;
    WakeTouching(*rb.body);
    dynamics->removeRigidBody(rb.body.get());
}

void PhysicsWorld::FlushBodies() {
    for (std::size_t i = 0; i < dirtyBodies.size(); ++i) {
        Rigidbody* rb = dirtyBodies[i];
        // A body may be queued several times: the first rebuild clears shapeDirty and the later
        // entries fall through. A body removed in the meantime no longer has this world in
        // physics.
        if (rb->physics == this && rb->shapeDirty) RebuildShape(*rb);
    }
    dirtyBodies.clear();
}

void PhysicsWorld::RebuildShape(Rigidbody& rb) {
    rb.shapeDirty = false;
    std::vector<Collider*> solids;
    for (Collider* c : rb.members)
        if (c->member) solids.push_back(c);
    const bool inWorld = rb.body->getBroadphaseHandle() != nullptr;
    // The body leaves the world while shape, mass and flags change, so that adding it again forms
    // its pairs from the new state.
    if (inWorld) RemoveFromBullet(rb);

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = emptyShape.get();
    if (solids.size() == 1 && &solids[0]->gameObject() == &rb.gameObject() &&
        solids[0]->ShapeCenter() == glm::vec3(0.0f)) {
        // One centred collider on the body's own object: Bullet gets the shape itself.
        shape = solids[0]->shape.get();
        // No compound exists in this case, and -1 keeps PushTransforms from looking for a child in
        // it.
        solids[0]->childIndex = -1;
    } else if (!solids.empty()) {
        // The first argument turns on the compound's bounding tree, here from five children up.
        compound = std::make_unique<btCompoundShape>(solids.size() > 4, static_cast<int>(solids.size()));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            // Children are placed relative to the object's origin and not shifted, so the centre
            // of mass stays at that origin.
            compound->addChildShape(LocalPose(rb, *solids[i]), solids[i]->shape.get());
            solids[i]->childIndex = static_cast<int>(i);
        }
        shape = compound.get();
    }
    // The body is switched to the new shape before the assignment below frees the old compound.
    rb.body->setCollisionShape(shape);
    rb.compound = std::move(compound);
    rb.hasSolids = !solids.empty();
    // Needs the shape and hasSolids set above, as the inertia is computed from them.
    UpdateMass(rb);
    UpdateBodyFlags(rb);
    if (inWorld) AddToBullet(rb);
}

void PhysicsWorld::UpdateMass(Rigidbody& rb) {
    btRigidBody& b = *rb.body;
    if (rb.Kinematic()) {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        // A mass of zero makes Bullet mark the body static, so that flag is cleared again in
        // favour of kinematic.
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        // The lower limit keeps a mass of zero or less from turning a dynamic body static.
        const float mass = std::max(rb.applied.Mass, 1e-4f);
        btVector3 inertia(0, 0, 0);
        if (rb.hasSolids)
            b.getCollisionShape()->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass); // a 0.5 m ball's worth
        b.setMassProps(mass, inertia);
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b.updateInertiaTensor();
    // Bullet keeps gravity as a force: it must follow the mass.
    b.setGravity(rb.applied.UseGravity && !rb.Kinematic() ? ToBullet(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::UpdateBodyFlags(Rigidbody& rb) {
    int flags = FlagHasBody;
    if (!rb.Kinematic()) flags |= FlagDynamic;
    if (rb.hasSolids) flags |= FlagSolid;
    rb.body->setUserIndex2(flags);
}

// Compares the component's fields with the values last applied and passes on only what differs, so
// calling it without a change is cheap.
void PhysicsWorld::ApplySettings(Rigidbody& rb) {
    Rigidbody::Applied& a = rb.applied;
    btRigidBody& b = *rb.body;
    const bool kinematicChanged = a.IsKinematic != rb.IsKinematic;
    // Gravity counts as a mass change because UpdateMass is what sets the gravity force.
    const bool massChanged = a.Mass != rb.Mass || a.UseGravity != rb.UseGravity || kinematicChanged;
    const bool inWorld = b.getBroadphaseHandle() != nullptr;
    // Bullet and the pair filter look at the kinematic state when a body is added, so the switch
    // is made outside the world.
    if (kinematicChanged && inWorld) RemoveFromBullet(rb);

    a.IsKinematic = rb.IsKinematic;
    a.Mass = rb.Mass;
    a.UseGravity = rb.UseGravity;
    if (kinematicChanged) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        // An idle kinematic body may sleep too (then what rests on it can); moving it wakes it.
        b.forceActivationState(ACTIVE_TAG);
        b.setDeactivationTime(0);
        rb.syncedStamp = 0; // a body that turns kinematic picks up its transform
    }
    if (massChanged) UpdateMass(rb);
    if (a.Drag != rb.Drag || a.AngularDrag != rb.AngularDrag) {
        a.Drag = rb.Drag;
        a.AngularDrag = rb.AngularDrag;
        // Bullet scales velocity by (1 - d)^dt each step; d = 1 - e^-drag gives e^(-drag t).
        const float lin = 1.0f - std::exp(-std::max(rb.Drag, 0.0f));
        const float ang = 1.0f - std::exp(-std::max(rb.AngularDrag, 0.0f));
        b.setDamping(lin, ang);
    }
    if (a.Constraints != rb.Constraints) {
        a.Constraints = rb.Constraints;
        const int c = rb.Constraints;
        // A frozen axis gets factor 0: FreezePositionY alone gives (1, 0, 1).
        rb.linearFactor = glm::vec3(c & RigidbodyConstraints::FreezePositionX ? 0.0f : 1.0f,
                                    c & RigidbodyConstraints::FreezePositionY ? 0.0f : 1.0f,
                                    c & RigidbodyConstraints::FreezePositionZ ? 0.0f : 1.0f);
        rb.angularFactor = glm::vec3(c & RigidbodyConstraints::FreezeRotationX ? 0.0f : 1.0f,
                                     c & RigidbodyConstraints::FreezeRotationY ? 0.0f : 1.0f,
                                     c & RigidbodyConstraints::FreezeRotationZ ? 0.0f : 1.0f);
        b.setLinearFactor(ToBullet(rb.linearFactor));
        b.setAngularFactor(ToBullet(rb.angularFactor));
        // Bullet's factors scale forces and impulses; a velocity already there must go too.
        b.setLinearVelocity(b.getLinearVelocity() * ToBullet(rb.linearFactor));
        b.setAngularVelocity(b.getAngularVelocity() * ToBullet(rb.angularFactor));
        b.activate(true);
    }
    UpdateBodyFlags(rb);
    if (kinematicChanged && inWorld) AddToBullet(rb);
}

// The centre is scaled, then rotated, then moved: centre (0, 1, 0) at scale 2 on an unrotated
// object at (5, 0, 0) gives (5, 2, 0). It uses the scale the shape was built with, so pose and
// shape agree.
btTransform PhysicsWorld::ColliderPose(const Collider& c) const {
    const Transform& t = c.transform();
    const glm::quat r = t.Rotation();
    return ToBullet(t.Position() + r * (c.ShapeCenter() * c.builtScale), r);
}

// Both poses come from the transforms, not from Bullet. With an unrotated body at x = 10 and a
// collider at x = 12, the local x is 2.
btTransform PhysicsWorld::LocalPose(const Rigidbody& rb, const Collider& c) const {
    const Transform& bt = rb.transform();
    const btTransform body = ToBullet(bt.Position(), bt.Rotation());
    return body.inverseTimes(ColliderPose(c));
}

// ---- The step -------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    PushTransforms();
    // Zero substeps makes Bullet advance by exactly dt in one step, without its own accumulator or
    // interpolation.
    dynamics->stepSimulation(dt, 0);
    PullTransforms();
    CollectTriggers();
}

// Brings Bullet up to date with the transforms without advancing time. Pending moves are used up
// here too; writeBack stays set until the next PullTransforms.
void PhysicsWorld::SyncTransforms() {
    PushTransforms();
    dynamics->updateAabbs();
}

void PhysicsWorld::PushTransforms() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i];
        rb.SyncSettings();
        btRigidBody& b = *rb.body;
        b.setUserIndex3(rb.gameObject().Layer());
        const Transform& t = rb.transform();
        const std::uint64_t stamp = t.ChangeStamp();
        bool place = false;
        bool jump = false;
        btTransform pose;
        // A pending move wins over a changed transform, and the stamp is still recorded below, so
        // that change is not applied later. Starting from Bullet's pose keeps the rotation when
        // only a position is pending, and the other way round.
        if (rb.movePending || rb.rotatePending) {
            pose = b.getWorldTransform();
            if (rb.movePending) pose.setOrigin(ToBullet(rb.movePosition));
            if (rb.rotatePending) pose.setRotation(ToBullet(rb.moveRotation));
            rb.movePending = rb.rotatePending = false;
            rb.writeBack = true;
            place = true;
        } else if (stamp != rb.syncedStamp) {
            pose = ToBullet(t.Position(), t.Rotation());
            place = true;
            // Measured from the last stepped pose: 0.5 m gives 0.25 and counts as motion, 1.5 m
            // gives 2.25 and counts as a jump. Pending moves never count as jumps, however far
            // they go.
            jump = (pose.getOrigin() - b.getInterpolationWorldTransform().getOrigin()).length2() >
                   KinematicJump * KinematicJump;
        }
        rb.syncedStamp = stamp;
        if (place) {
            // Kinematic: Bullet derives the body's velocity from the last pose to this one.
            b.setWorldTransform(pose);
            // Equal poses mean no derived velocity. A kinematic body that did not jump keeps the
            // old one, so it pushes what it meets.
            if (!rb.Kinematic() || jump) b.setInterpolationWorldTransform(pose);
            b.activate(true);
        }
        // Remembered so that a body falling asleep during the step still gets its final pose
        // written back.
        rb.activeBefore = b.isActive();
    }

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider& c = *colliders[i];
        const Transform& t = c.transform();
        if (c.IsTrigger != c.builtTrigger || t.Parent() != c.builtParent || c.ShapeChanged()) {
            RefreshCollider(c);
            continue;
        }
        // A joined collider has no object and collides on its body's layer, set in the loop above.
        if (c.object) c.object->setUserIndex3(c.gameObject().Layer());
        const std::uint64_t stamp = t.ChangeStamp();
        if (stamp == c.syncedStamp) continue;
        c.syncedStamp = stamp;
        // The scale is built into the shape, so a new pose is not enough and the shape must be
        // made again.
        if (t.LossyScale() != c.builtScale) {
            RefreshCollider(c);
            continue;
        }
        if (c.object) {
            const btTransform pose = ColliderPose(c);
            if (!c.body && !c.IsTrigger) WakeTouching(*c.object); // a static solid moved by code
            c.object->setWorldTransform(pose);
            c.object->setInterpolationWorldTransform(pose);
            // A resting static object is left out of Bullet's regular bounds update, so its bounds
            // are refreshed here.
            dynamics->updateSingleAabb(c.object.get());
        } else if (c.member && c.childIndex >= 0 && &c.gameObject() != &c.body->gameObject()) {
            // A child collider moved against its body (or the body moved; then this is a no-op).
            btCompoundShape& compound = *c.body->compound;
            const btTransform local = LocalPose(*c.body, c);
            // Moving the body may change the stamps of its children as well, so the comparison
            // avoids updating the compound and waking the body for nothing.
            if (!SamePose(local, compound.getChildTransform(c.childIndex))) {
                compound.updateChildTransform(c.childIndex, local, true);
                c.body->body->activate(true); // its bounds changed with its shape
            }
        }
    }
}

void PhysicsWorld::PullTransforms() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody& rb = *bodies[i];
        const btRigidBody& b = *rb.body;
        // A kinematic body follows its transform, so it is written back only after a pending move.
        // A dynamic body is skipped if it was asleep both before and after the step.
        if (!rb.writeBack && (rb.Kinematic() || !(rb.activeBefore || b.isActive()))) continue;
        rb.writeBack = false;
        const btTransform& pose = b.getWorldTransform();
        Transform& t = rb.transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read after the write, so that the next PushTransforms does not take this change for a
        // move made by code and place the body again.
        rb.syncedStamp = t.ChangeStamp();
    }
}

void PhysicsWorld::CollectTriggers() {
    triggers.BeginStep();
    const int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Solid pairs are settled by the solver; only manifolds with a trigger on at least one
        // side matter here.
        if (!((a->getUserIndex2() | b->getUserIndex2()) & FlagTrigger)) continue;
        // A compound side names its touching child in each point; otherwise one point will do.
        const bool perPoint = a->getCollisionShape()->isCompound() || b->getCollisionShape()->isCompound();
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // Bullet also keeps points that are close but still apart; a positive distance is not
            // yet an overlap.
            if (p.getDistance() > 0.0f) continue;
            Collider* ca = ColliderOf(a, p.m_index0);
            Collider* cb = ColliderOf(b, p.m_index1);
            // With a compound, several points may name the same child, so one pair can be added
            // more than once in a step.
            if (ca && cb) triggers.Add(ca, cb);
            if (!perPoint) break;
        }
    }
    triggers.FinishStep();
}

} // namespace platform
