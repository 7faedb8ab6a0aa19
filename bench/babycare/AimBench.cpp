// The interaction manager's per-frame aim (screen-centre ray, tag tests, label and button
// updates) in a furnished room, against the bare ray cast it is built on.

#include "../Ratios.hpp"

#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// 200 boxes on a grid, every fourth one pickable; the camera looks at a pickable one, so each
// frame resets the previous selection and shows it again.
struct Room {
    testing_support::TestWorld w;
    PickableObjManager* hands;
    Camera* camera;
    Room() {
        GameObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 1, -10});
        camera = &cam.AddComponent<Camera>();
        for (int i = 0; i < 200; ++i) {
            GameObject& o = w.Create("Thing" + std::to_string(i));
            o.transform().SetPosition({static_cast<float>(i % 20 - 10), 1.0f, static_cast<float>(i / 20)});
            o.AddComponent<BoxCollider>().Size = glm::vec3(0.4f);
            if (i % 4 == 0) {
                o.SetTag("Pickable");
                o.AddComponent<Items>().id = "bear";
            }
        }
        hands = &w.Create("Interaction").AddComponent<PickableObjManager>();
        hands->pickUpBtn = &w.Create("PickUp").AddComponent<Button>();
        hands->useBtn = &w.Create("Use").AddComponent<Button>();
        hands->objName = &w.Create("Label").AddComponent<Text>();
        hands->rayDistance = 30.0f;
        cam.transform().LookAt({0, 1, 0}); // Thing10, pickable
        // The resized boxes reach the physics world at its next fixed step: step until the ray
        // meets the front of Thing10's 0.4 m box (z = -0.2), not the 1 m box it was built with.
        for (int i = 0; i < 10 && !Synced(); ++i)
            w.Step();
    }
    bool Synced() const {
        RaycastHit hit;
        return Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f}), hit, 30.0f) && hit.Collider &&
               hit.Collider->gameObject().Name() == "Thing10" && std::abs(hit.Point.z + 0.2f) < 0.01f;
    }
};

void BM_Aim_InteractionManagerFrame(benchmark::State& state) {
    Room r;
    if (!r.Synced()) state.SkipWithError("the aim ray does not meet Thing10's box");
    for (auto _ : state)
        r.hands->Update();
    benchmark::DoNotOptimize(r.hands->currObj.Get());
}
BENCHMARK(BM_Aim_InteractionManagerFrame);

void BM_Aim_BareRaycast(benchmark::State& state) {
    Room r;
    if (!r.Synced()) state.SkipWithError("the aim ray does not meet Thing10's box");
    RaycastHit hit;
    for (auto _ : state) {
        const bool found = Physics::Raycast(r.camera->ViewportPointToRay({0.5f, 0.5f}), hit, 30.0f);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Aim_BareRaycast);

// The same ray straight into Bullet over the same 200 boxes: the floor of any ray query.
void BM_Aim_RawBulletRay(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    btBoxShape box(btVector3(0.2f, 0.2f, 0.2f));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < 200; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&box);
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(static_cast<float>(i % 20 - 10), 1.0f, static_cast<float>(i / 20))));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    world.updateAabbs();
    const btVector3 from(0, 1, -10), to(0, 1, 20); // the camera's centre ray, 30 m
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        world.rayTest(from, to, ray);
        benchmark::DoNotOptimize(ray.m_hitPointWorld);
    }
    for (auto& o : objects)
        world.removeCollisionObject(o.get());
}
BENCHMARK(BM_Aim_RawBulletRay);
BENCH_RATIO("BM_Aim_BareRaycast", "BM_Aim_RawBulletRay", 1.0);

// The aim adds tag tests and a few UI writes to one ray: it should cost little more.
BENCH_RATIO("BM_Aim_InteractionManagerFrame", "BM_Aim_BareRaycast", 2.0);
// What the manager adds to its ray, in ns.
BENCH_DIFFERENCE("BM_Aim_InteractionManagerFrame", "BM_Aim_BareRaycast");

} // namespace
