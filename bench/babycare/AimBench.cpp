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
        w.Step();
    }
};

void BM_Aim_InteractionManagerFrame(benchmark::State& state) {
    Room r;
    for (auto _ : state)
        r.hands->Update();
    benchmark::DoNotOptimize(r.hands->currObj.Get());
}
BENCHMARK(BM_Aim_InteractionManagerFrame);

void BM_Aim_BareRaycast(benchmark::State& state) {
    Room r;
    RaycastHit hit;
    for (auto _ : state) {
        const bool found = Physics::Raycast(r.camera->ViewportPointToRay({0.5f, 0.5f}), hit, 30.0f);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_Aim_BareRaycast);

// The aim adds tag tests and a few UI writes to one ray: it should cost little more.
BENCH_RATIO("BM_Aim_InteractionManagerFrame", "BM_Aim_BareRaycast", 2.0);

} // namespace
