// Physics: our fixed step (transform sync, write-back, trigger enter/exit dispatch, through
// the engine's frame) and our filtered ground probe, each against the same work done
// directly in Bullet.

#if __has_include("Ratios.hpp")
#include "Ratios.hpp"
#endif

#include "platform/object/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/runtime/Engine.hpp"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// ---- The orbit scene: 20 balls rolling round a ring of 10 trigger pads on a floor --------
//
// A spring towards the vertical axis keeps the balls rolling round one circle for ever: they
// stay awake, never touch each other, and cross a pad every few dozen steps, so the scene
// costs the same step after step in both versions.

constexpr int BallCount = 20;
// Ten pads lie 36 degrees apart, about 2.47 m centre to centre at radius 4. That exceeds even a
// pad's 2.12 m diagonal, so a ball leaves one pad before it enters the next.
constexpr int PadCount = 10;
constexpr float BallRadius = 0.25f;
constexpr float RingRadius = 4.0f;
constexpr float Spring = 1.0f; // N/m on a 1 kg ball
constexpr float StepSeconds = 0.02f;
// At 0.02 s a step this is 2 s of motion, roughly a quarter turn of the ring at 0.845 rad/s.
constexpr int WarmUpSteps = 100;

// Start of ball i, already rolling: a solid ball rolling under a spring turns round the
// ring at sqrt(5k / 7m) rad/s.
struct BallState {
    // Spin is the angular velocity in rad/s, its direction being the axis of rotation.
    glm::vec3 Position, Velocity, Spin;
};
// With Spring at 1 the speed is 4 * sqrt(5/7), about 3.38 m/s. Ball 0 starts at (4, 0.25, 0)
// moving along +z. Its spin, up cross velocity over the radius, is about 13.5 rad/s round +x,
// which leaves the contact point at rest on the floor. Any other spin would make the ball skid
// first and leave the circle.
BallState BallStart(int i) {
    const float angle = 6.2831853f * static_cast<float>(i) / BallCount;
    const glm::vec3 dir(std::cos(angle), 0, std::sin(angle));
    const float speed = RingRadius * std::sqrt(5.0f * Spring / 7.0f);
    const glm::vec3 v = glm::vec3(-dir.z, 0, dir.x) * speed;
    return {dir * RingRadius + glm::vec3(0, BallRadius, 0), v,
            glm::cross(glm::vec3(0, 1, 0), v) / BallRadius};
}

// The half slot puts pad 0 at 18 degrees, where ball 1 starts: odd balls begin at the centre of a
// pad, even ones midway between two. At height 0.5 a pad 1 m tall stands exactly on the floor.
glm::vec3 PadPosition(int i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / PadCount;
    return glm::vec3(std::cos(angle), 0, std::sin(angle)) * RingRadius + glm::vec3(0, 0.5f, 0);
}
// Full edge lengths, as BoxCollider takes them; the Bullet version halves them for btBoxShape.
const glm::vec3 PadSize(1.5f, 1.0f, 1.5f);

// Shared by the PadCounters of the engine scene. The Bullet scene dispatches no trigger events and
// leaves it alone.
int g_events = 0;

// Pulls towards the vertical axis with a force that grows with distance, 4 N at the ring. Body has
// to be set before the first FixedUpdate, which uses it unchecked.
struct Orbit : Behaviour {
    Rigidbody* Body = nullptr;
    void FixedUpdate() override {
        // Reads the transform, not the body, so the force depends on the pose that physics wrote
        // back after the previous step.
        const glm::vec3 p = transform().Position();
        Body->AddForce(glm::vec3(-p.x, 0, -p.z) * Spring);
    }
};

struct PadCounter : Behaviour {
    void OnTriggerEnter(Collider&) override { ++g_events; }
    void OnTriggerExit(Collider&) override { ++g_events; }
};

// The measured work is a whole engine frame. The counters reported afterwards let a reader confirm
// that this scene and the Bullet one still do the same work.
void BM_PhysicsStep(benchmark::State& state) {
    EngineOptions options;
    Engine engine(options);
    // Matches the time handed to StepFrame, so one frame carries one fixed step's worth of time.
    engine.GetTime().SetFixedDeltaTime(StepSeconds);
    World& world = engine.GetWorld();
    GameObject& floor = world.CreateObject("Floor");
    // Half of the 1 m thickness below zero puts the top face at y = 0, where a ball centred at
    // 0.25 just touches it.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().Size = {40, 1, 40};
    floor.GetComponent<BoxCollider>()->Refresh();
    for (int i = 0; i < PadCount; ++i) {
        GameObject& pad = world.CreateObject("Pad");
        pad.transform().SetPosition(PadPosition(i));
        auto& box = pad.AddComponent<BoxCollider>();
        box.Size = PadSize;
        box.IsTrigger = true;
        box.Refresh();
        pad.AddComponent<PadCounter>();
    }
    for (int i = 0; i < BallCount; ++i) {
        // Created unplaced so that the radius, drag and Orbit's Body are filled in before Place
        // brings the ball into the world.
        GameObject& ball = world.CreateUnplaced("Ball", nullptr, nullptr);
        const BallState start = BallStart(i);
        ball.transform().SetPosition(start.Position);
        auto& rb = ball.AddComponent<Rigidbody>();
        rb.AngularDrag = 0.0f; // rolling loses nothing: the balls keep going round
        ball.AddComponent<SphereCollider>().Radius = BallRadius;
        // Orbit keeps this address for the whole run, so the Rigidbody must not move when further
        // components are added.
        ball.AddComponent<Orbit>().Body = &rb;
        world.Place({&ball});
        rb.SetVelocity(start.Velocity);
        rb.SetAngularVelocity(start.Spin);
    }
    for (int i = 0; i < WarmUpSteps; ++i)
        engine.StepFrame(StepSeconds);
    // Drops the warm-up's events, among them those of the odd balls that started inside a pad.
    g_events = 0;
    for (auto _ : state)
        engine.StepFrame(StepSeconds);
    // A ball needs about 37 steps from one pad to the next. With one enter and one exit per
    // crossing, 20 balls give roughly 1.1 events a step.
    state.counters["trigger_events_per_step"] =
        benchmark::Counter(static_cast<double>(g_events) / static_cast<double>(state.iterations()));
    std::vector<Rigidbody*> bodies;
    // The floor and pads have colliders but no Rigidbody, so this finds just the balls.
    world.FindObjectsOfType(bodies);
    double radius = 0;
    int awake = 0;
    for (Rigidbody* rb : bodies) {
        // Horizontal distance from the axis. The balls start at 4, so a mean far from that shows
        // that they no longer roll round the ring.
        radius += glm::length(glm::vec2(rb->Position().x, rb->Position().z));
        awake += !rb->IsSleeping();
    }
    state.counters["awake"] = awake;
    state.counters["mean_radius"] = radius / static_cast<double>(bodies.size());
}
BENCHMARK(BM_PhysicsStep);

// Member order matters: the world points to the four members above it and must be destroyed before
// them. The objects come last, so they go before the shapes they use.
struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Owns the shapes separately from the objects, because several objects may share one, as the
    // balls share a sphere.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    // Runs before the members are destroyed. Objects left in the world would be dangling pointers
    // when its own destructor walks its list.
    ~RawWorld() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    // Takes ownership of the shape and stores the layer in the user index, where RawProbe looks
    // for it. The flags are added to Bullet's default, which is already static, so passing 0 still
    // gives a static object. The returned reference stays valid as the list grows, since the
    // objects live on the heap.
    btCollisionObject& AddStatic(btCollisionShape* shape, const glm::vec3& p, int group, int mask, int flags,
                                 int layer) {
        shapes.emplace_back(shape);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setCollisionFlags(o->getCollisionFlags() | flags);
        o->setUserIndex(layer);
        world.addCollisionObject(o.get(), group, mask);
        objects.push_back(std::move(o));
        return *objects.back();
    }
};

void BM_RawStepSimulation(benchmark::State& state) {
    RawWorld raw;
    raw.world.setGravity(btVector3(0, -9.81f, 0));
    // Clears the static bit, so the floor and the pads that stand on it never form pairs with one
    // another.
    const int staticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    // Bullet's box takes half extents: 20, 0.5, 20 is the engine scene's 40 by 1 by 40 floor.
    raw.AddStatic(new btBoxShape(btVector3(20, 0.5f, 20)), {0, -0.5f, 0}, btBroadphaseProxy::StaticFilter,
                  staticMask, btCollisionObject::CF_STATIC_OBJECT, 0)
        .setActivationState(ISLAND_SLEEPING);
    // CF_NO_CONTACT_RESPONSE makes these act as triggers: Bullet still finds the overlaps, but the
    // balls roll through.
    for (int i = 0; i < PadCount; ++i)
        raw.AddStatic(new btBoxShape(btVector3(PadSize.x, PadSize.y, PadSize.z) * 0.5f), PadPosition(i),
                      btBroadphaseProxy::StaticFilter, staticMask,
                      btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, 0);
    std::vector<btRigidBody*> balls;
    auto* sphere = new btSphereShape(BallRadius);
    raw.shapes.emplace_back(sphere);
    for (int i = 0; i < BallCount; ++i) {
        const BallState start = BallStart(i);
        const glm::vec3& p = start.Position;
        btVector3 inertia;
        // For a solid ball this is 2/5 m r², here 0.025. The 5/7 in BallStart's speed rests on
        // that value.
        sphere->calculateLocalInertia(1.0f, inertia);
        // There is no motion state, so poses are read straight from the body and no write-back is
        // paid for here.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(0.0f, 0.0f);
        // At about 3.38 m/s the balls stay far above these limits and do not fall asleep.
        body->setSleepingThresholds(0.1f, 0.1f);
        body->setLinearVelocity(btVector3(start.Velocity.x, start.Velocity.y, start.Velocity.z));
        body->setAngularVelocity(btVector3(start.Spin.x, start.Spin.y, start.Spin.z));
        raw.world.addRigidBody(body.get());
        balls.push_back(body.get());
        // Ownership moves to the world's list while balls keeps plain pointers; the bodies
        // themselves stay where they are.
        raw.objects.push_back(std::move(body));
    }
    // Bullet clears forces at the end of a step, so the spring is applied anew before each one.
    // Zero substeps makes Bullet advance once by exactly StepSeconds instead of dividing the time
    // into its default 1/60 s steps.
    auto step = [&] {
        for (btRigidBody* b : balls) {
            const btVector3& p = b->getWorldTransform().getOrigin();
            b->applyCentralForce(btVector3(-p.x(), 0, -p.z()) * Spring);
        }
        raw.world.stepSimulation(StepSeconds, 0);
    };
    for (int i = 0; i < WarmUpSteps; ++i)
        step();
    for (auto _ : state)
        step();
    double radius = 0;
    for (btRigidBody* b : balls) {
        const btVector3& p = b->getWorldTransform().getOrigin();
        radius += std::sqrt(p.x() * p.x() + p.z() * p.z());
    }
    int awake = 0;
    for (btRigidBody* b : balls)
        awake += b->isActive();
    state.counters["awake"] = awake;
    state.counters["mean_radius"] = radius / static_cast<double>(balls.size());
}
BENCHMARK(BM_RawStepSimulation);

// ---- Ground probes: short rays down onto a floor, a ramp, boxes and triggers ------------
//
// As in the game, the character stands in the scene with its own body (a rigidbody with a
// capsule) on its own layer, and its feet probe from inside that capsule: the mask leaves
// the body out.

constexpr int PlayerLayer = 8; // the probing character's own layer, masked out
// Clears bit 8 from the default layers, so a ray starting inside the character's capsule cannot
// report that capsule.
const LayerMask ProbeMask = Physics::DefaultRaycastLayers & ~(LayerMask(1) << PlayerLayer);

// One entry describes a box for both versions: the engine takes Size whole, Bullet takes half of
// it.
struct ProbeBox {
    glm::vec3 Position;
    glm::vec3 Size;
    glm::vec3 Euler; // degrees
    bool Trigger;
    int Layer;
};

// Built on the first call and shared afterwards, so both probe benchmarks cast into identical
// boxes.
const std::vector<ProbeBox>& ProbeScene() {
    static const std::vector<ProbeBox> boxes = [] {
        std::vector<ProbeBox> b;
        b.push_back({{0, -0.5f, 0}, {30, 1, 30}, {0, 0, 0}, false, 0});  // floor
        b.push_back({{4, 0.5f, 0}, {4, 0.2f, 2}, {0, 0, 20}, false, 0}); // ramp
        for (int i = 0; i < 6; ++i)                                      // furniture
            b.push_back({{-6.0f + 2.0f * i, 0.4f, 3}, {0.8f, 0.8f, 0.8f}, {0, 15.0f * i, 0}, false, 0});
        // The probe at x = -3 starts inside the first of these zones and must pass through it to
        // reach the floor 0.1 m below.
        for (int i = 0; i < 4; ++i) // activity zones
            b.push_back({{-3.0f + 2.0f * i, 0.5f, 0}, {1.5f, 1, 1.5f}, {0, 0, 0}, true, 0});
        b.push_back({{1, 0.5f, -2}, {1, 1, 1}, {0, 0, 0}, false, Physics::IgnoreRaycastLayer});
        return b;
    }();
    return boxes;
}

// The character's body: the mother's capsule, standing at the origin.
const glm::vec3 BodyCenter(0, 0.95f, 0);
constexpr float BodyRadius = 0.25f;
// Total height with both round caps. Centred at 0.95, the capsule spans y from 0.15 to 1.75, and
// its lower cap is centred at 0.4, the height where the feet probes start.
constexpr float BodyHeight = 1.6f;

// A ray straight down from Origin, Length metres long.
struct Probe {
    glm::vec3 Origin;
    float Length;
};

// The character's five feet probes (from 0.4 m up, inside the capsule, to 0.2 m below the
// feet), and a few over the ramp and furniture.
std::vector<Probe> Probes() {
    std::vector<Probe> o;
    // The offsets of 0.18 stay within the capsule's radius of 0.25, so the five rays do begin
    // inside the body.
    const glm::vec3 feet[] = {{0, 0, 0}, {0.18f, 0, 0}, {-0.18f, 0, 0}, {0, 0, 0.18f}, {0, 0, -0.18f}};
    for (const glm::vec3& f : feet)
        o.push_back({f + glm::vec3(0, 0.4f, 0), 0.6f});
    o.push_back({{3.5f, 0.5f, 0.3f}, 0.3f});
    o.push_back({{4.5f, 0.9f, -0.3f}, 0.3f});
    o.push_back({{-6.0f, 0.9f, 3}, 0.3f});
    o.push_back({{-3.0f, 0.1f, 0.2f}, 0.3f});
    return o;
}

void BM_GroundProbe(benchmark::State& state) {
    EngineOptions options;
    Engine engine(options);
    World& world = engine.GetWorld();
    for (const ProbeBox& b : ProbeScene()) {
        GameObject& go = world.CreateUnplaced("Box", nullptr, nullptr);
        go.SetLayer(b.Layer);
        go.transform().SetPosition(b.Position);
        go.transform().SetEulerAngles(b.Euler);
        auto& box = go.AddComponent<BoxCollider>();
        box.Size = b.Size;
        box.IsTrigger = b.Trigger;
        world.Place({&go});
    }
    GameObject& body = world.CreateUnplaced("Mother", nullptr, nullptr);
    body.SetLayer(PlayerLayer);
    // Without gravity the character stays at the origin, where the feet probes expect it.
    body.AddComponent<Rigidbody>().UseGravity = false;
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.Center = BodyCenter;
    capsule.Radius = BodyRadius;
    capsule.Height = BodyHeight;
    world.Place({&body});
    // One frame runs before timing, so the first measured ray does not meet a scene that has never
    // been stepped.
    engine.StepFrame(0.02);
    const std::vector<Probe> probes = Probes();
    int hits = 0;
    for (auto _ : state) {
        for (const Probe& p : probes) {
            RaycastHit hit;
            if (Physics::Raycast(p.Origin, {0, -1, 0}, hit, p.Length, ProbeMask,
                                 QueryTriggerInteraction::Ignore)) {
                ++hits;
                benchmark::DoNotOptimize(hit.Point);
            }
        }
    }
    // Hits divided by rays cast, nine an iteration. The Bullet version reports the same figure,
    // and a difference would mean that the two filters disagree.
    state.counters["hits_per_probe"] =
        benchmark::Counter(static_cast<double>(hits) /
                           (static_cast<double>(state.iterations()) * static_cast<double>(probes.size())));
}
BENCHMARK(BM_GroundProbe);

// The filter a careful Bullet user writes: layer mask in the user index, triggers skipped.
struct RawProbe : btCollisionWorld::ClosestRayResultCallback {
    RawProbe(const btVector3& from, const btVector3& to, LayerMask m)
        : ClosestRayResultCallback(from, to), mask(m) {}
    // Bullet asks this per broadphase candidate, before the exact shape test, so rejected objects
    // cost little. It replaces the base group and mask check entirely. For the character's layer,
    // mask >> 8 ends in 0 and the capsule is skipped. The user index must be a real layer, since
    // Bullet's default of -1 is no valid shift.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o->hasContactResponse() && ((mask >> o->getUserIndex()) & 1u);
    }
    LayerMask mask;
};

void BM_RawBulletRays(benchmark::State& state) {
    RawWorld raw;
    for (const ProbeBox& b : ProbeScene()) {
        // Uses the engine's own Euler conversion, so the ramp and the turned furniture get the
        // same rotation order as in the engine scene.
        const glm::quat q = QuatFromEuler(b.Euler);
        btCollisionObject& o = raw.AddStatic(
            new btBoxShape(btVector3(b.Size.x, b.Size.y, b.Size.z) * 0.5f), b.Position,
            btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter,
            btCollisionObject::CF_STATIC_OBJECT | (b.Trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0),
            b.Layer);
        // The box is already in the world, so its broadphase bounds still belong to the unrotated
        // pose until updateAabbs runs below.
        o.getWorldTransform().setRotation(btQuaternion(q.x, q.y, q.z, q.w));
    }
    // Bullet's capsule height leaves out the caps: 1.6 - 2 * 0.25 = 1.1.
    raw.AddStatic(new btCapsuleShape(BodyRadius, BodyHeight - 2 * BodyRadius), BodyCenter,
                  btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, 0, PlayerLayer);
    // No simulation step runs here to refresh the bounds, and a ray could miss a rotated box whose
    // bounds are stale.
    raw.world.updateAabbs();
    const std::vector<Probe> probes = Probes();
    int hits = 0;
    for (auto _ : state) {
        for (const Probe& p : probes) {
            const glm::vec3& o = p.Origin;
            const btVector3 from(o.x, o.y, o.z);
            const btVector3 to(o.x, o.y - p.Length, o.z);
            // A fresh callback for every ray, because it remembers the closest hit so far and
            // would carry that into the next ray.
            RawProbe probe(from, to, ProbeMask);
            raw.world.rayTest(from, to, probe);
            if (probe.hasHit()) {
                ++hits;
                benchmark::DoNotOptimize(probe.m_hitPointWorld);
            }
        }
    }
    state.counters["hits_per_probe"] =
        benchmark::Counter(static_cast<double>(hits) /
                           (static_cast<double>(state.iterations()) * static_cast<double>(probes.size())));
}
BENCHMARK(BM_RawBulletRays);

} // namespace

#ifdef BENCH_RATIO
// The engine's frame may cost up to 1.2 times the bare step: against 10 us in Bullet, at most 12
// us.
BENCH_RATIO("BM_PhysicsStep", "BM_RawStepSimulation", 1.2);
// Here no overhead is allowed: the engine's filtered ray has to be at least as fast as the direct
// one.
BENCH_RATIO("BM_GroundProbe", "BM_RawBulletRays", 1.0);
#endif
