/*
 * Checks rays, sphere sweeps and screen picks against colliders: which one is reported, how far
 * away, and when a change to an object becomes visible to a query. Tests build a scene, usually
 * step once so that fields set after creation reach the world, then query through the static
 * Physics functions. The Stack scene and the RayCase table drive the same filter cases through
 * both a ray and a sphere. Later tests change transforms, shape fields or activity and query
 * again, with or without a step between.
 */
#include "PhysicsFixtures.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {

constexpr double Step = 0.02;

// Down the Y axis from y = 10: a trigger at y = 6, a box on layer 8 at y = 4, a box on
// "Ignore Raycast" at y = 2, and a mesh floor at y = 0.
struct Stack {
    // The pointers below refer to objects that live in this world, so they are valid only as long
    // as the Stack is.
    TestWorld w;
    GameObject* trigger;
    GameObject* layer8;
    GameObject* ignored;
    GameObject* floor;
    Stack() {
        trigger = &StaticBox(w, "Trigger", {0, 6, 0}, {2, 1, 2});
        // Set after StaticBox has refreshed the collider; the step at the end brings it into the
        // world.
        trigger->GetComponent<BoxCollider>()->IsTrigger = true;
        layer8 = &StaticBox(w, "Layer8", {0, 4, 0}, {2, 1, 2});
        layer8->SetLayer(8);
        ignored = &StaticBox(w, "Ignored", {0, 2, 0}, {2, 1, 2});
        // The default raycast mask leaves this layer out, while AllLayers includes it.
        ignored->SetLayer(Physics::IgnoreRaycastLayer);
        floor = &w.Create("Floor");
        floor->AddComponent<MeshCollider>().SetPlane({20, 20});
        w.Step(Step);
    }
};

struct RayCase {
    const char* Name;
    LayerMask Mask;
    QueryTriggerInteraction Triggers;
    const char* FirstHit; // object name, or "" for no hit
    // From y = 10 down to the top face: the trigger's top is 6 + 0.5 = 6.5, which gives 3.5.
    float Distance;
};

// Carries only the parameter; each test builds its own Stack, so no state passes between cases.
class RaycastFilters : public ::testing::TestWithParam<RayCase> {};

} // namespace

TEST_P(RaycastFilters, HitTheNearestColliderTheFilterAccepts) {
    Stack s;
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, c.Mask, c.Triggers);
    // A miss is the expected result here, and hit holds nothing worth checking.
    if (c.FirstHit[0] == '\0') {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.Collider->ObjectName(), c.FirstHit);
    EXPECT_NEAR(hit.Distance, c.Distance, 1e-3f);
    EXPECT_NEAR(hit.Point.y, 10.0f - c.Distance, 1e-3f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-4f);
}

// The table runs every TEST_P of this suite, including the sphere sweep defined below it. The
// lambda turns Name into part of the test's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RaycastFilters,
    ::testing::Values(RayCase{"DefaultsHitTriggers", Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::UseGlobal, "Trigger", 3.5f},
                      RayCase{"IgnoreSkipsTriggers", Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore, "Layer8", 5.5f},
                      RayCase{"MaskSkipsLayer8", Physics::DefaultRaycastLayers & ~(1u << 8),
                              QueryTriggerInteraction::Ignore, "Floor", 10.0f},
                      RayCase{"AllLayersIncludeIgnoreRaycast", Physics::AllLayers & ~(1u << 8),
                              QueryTriggerInteraction::Ignore, "Ignored", 7.5f},
                      RayCase{"OnlyLayer8", 1u << 8, QueryTriggerInteraction::Collide, "Layer8", 5.5f},
                      RayCase{"NothingInTheMask", 1u << 20, QueryTriggerInteraction::Collide, "", 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The same filters, swept with a 0.5 m sphere: the centre stops 0.5 m above each flat top.
TEST_P(RaycastFilters, SphereCastsStopWhereTheSphereTouchesTheColliderTheFilterAccepts) {
    Stack s;
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::SphereCast({0, 10, 0}, 0.5f, {0, -1, 0}, hit, 100, c.Mask, c.Triggers);
    if (c.FirstHit[0] == '\0') {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.Collider->ObjectName(), c.FirstHit);
    // Distance is how far the centre travels, not where the surface is: for the trigger, 3.5 - 0.5
    // = 3.0, with the centre at y = 7 and the contact at 6.5.
    EXPECT_NEAR(hit.Distance, c.Distance - 0.5f, 1e-2f);
    EXPECT_NEAR(hit.Point.y, 10.0f - c.Distance, 1e-2f) << "the point is where the sphere touches";
    EXPECT_NEAR(hit.Normal.y, 1.0f, 1e-3f);
}

// The posts' inner faces are at z = 0.2 and -0.2. A sphere of radius 0.1 is 0.2 wide and passes,
// one of radius 0.3 is 0.6 wide and is caught.
TEST(SphereCast, AGapTheRayPassesStopsAWiderSphere) {
    TestWorld w;
    // Two posts 0.4 m apart across the path along +X, a wall behind them.
    StaticBox(w, "Post A", {3, 1, 0.7f}, {0.4f, 2, 1});
    StaticBox(w, "Post B", {3, 1, -0.7f}, {0.4f, 2, 1});
    GameObject& wall = StaticBox(w, "Wall", {6, 1, 0}, {0.2f, 2, 4});
    w.Step(Step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.1f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.Collider->ObjectName(), "Wall") << "a thin sphere fits through";
    // The wall's near face is at 6 - 0.1 = 5.9 and the centre stops one radius before it.
    EXPECT_NEAR(hit.Distance, 5.8f, 1e-2f);
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {1, 0, 0}, hit));
    EXPECT_NE(hit.Collider->ObjectName(), "Wall") << "a wide one does not";
    // The sphere catches both edges at x = 2.8, z = ±0.2, when its centre is sqrt(0.3² - 0.2²),
    // about 0.224, in front of them. It stops near x = 2.58, with a normal x of about -0.75.
    EXPECT_LT(hit.Distance, 2.8f);
    EXPECT_LT(hit.Normal.x, -0.5f) << "the normal (off a post's edge) faces the sweep";

    // Compares object addresses, and captures wall by reference, so the filter must not outlive
    // this test.
    const ColliderFilter wallOnly = [&](const Collider& c) { return &c.gameObject() == &wall; };
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.3f, {1, 0, 0}, hit, 100, Physics::DefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore, wallOnly));
    EXPECT_EQ(hit.Collider->ObjectName(), "Wall") << "the filter lets the sweep through the posts";
    // The wider sphere would reach the wall after 5.9 - 0.3 = 5.6, more than the 5.0 allowed.
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.3f, {1, 0, 0}, hit, 5.0f, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore, wallOnly))
        << "the wall is beyond the distance";

    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.0f, {1, 0, 0}, hit)) << "a sphere needs a size";
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.3f, {0, 0, 0}, hit)) << "and a direction";
}

// The block's face is at x = 1 and the sphere reaches in to 1.4 - 0.5 = 0.9, so both sweeps start
// 0.1 deep in it. Only the direction decides whether that counts as a hit.
TEST(SphereCast, ASphereTouchingAColliderHitsItOnlyWhenMovingIntoIt) {
    TestWorld w;
    StaticBox(w, "Block", {0, 0, 0}, {2, 2, 2});
    w.Step(Step);
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, {1, 0, 0}, hit, 5)) << "leaving it";
    ASSERT_TRUE(Physics::SphereCast({1.4f, 0, 0}, 0.5f, {-1, 0, 0}, hit, 5)) << "pressing into it";
    EXPECT_NEAR(hit.Distance, 0.0f, 1e-3f);
}

TEST(SphereCast, ABodysChildColliderIsReportedAsItself) {
    TestWorld w;
    GameObject& cart = w.World().CreateUnplaced("Cart", nullptr, nullptr);
    cart.transform().SetPosition({0, 0, 4});
    cart.AddComponent<Rigidbody>().IsKinematic = true;
    cart.AddComponent<BoxCollider>();
    GameObject& front = w.World().CreateUnplaced("Front", &cart.transform(), nullptr);
    // The child is hung under a parent that is not placed yet; placing the cart then brings both
    // into the world as one body.
    front.transform().SetLocalPosition({0, 0, -1.5f});
    front.AddComponent<BoxCollider>();
    w.World().Place({&cart});
    w.Step(Step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.Collider, front.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.Rigidbody(), cart.GetComponent<Rigidbody>());
    // The front box's centre is at z = 4 - 1.5 = 2.5 and its near face at 2.0; less the 0.25
    // radius that leaves 1.75.
    EXPECT_NEAR(hit.Distance, 1.75f, 1e-2f);
}

TEST(Raycast, GlobalTriggerSettingAppliesToUseGlobalOnly) {
    Stack s;
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    // No trigger argument is given, so the global setting decides and the trigger at 6 is skipped.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider->ObjectName(), "Layer8");
    // An explicit Collide wins over the global setting.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.Collider->ObjectName(), "Trigger");
}

TEST(Raycast, StopsAtMaxDistanceAndNeedsADirection) {
    Stack s;
    // The first surface is 3.5 m away, so 3.4 falls short and 3.6 reaches it.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 3.4f));
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -2, 0}, 3.6f)) << "the direction need not be unit length";
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, 100));
    // Upwards there is nothing above the start, so even a long ray finds no collider.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 100));
}

TEST(Raycast, ReportsPointNormalAndColliderOfASideHit) {
    TestWorld w;
    GameObject& pillar = w.Create("Pillar");
    pillar.transform().SetPosition({3, 1, 0});
    // Keeps the default size: a radius of 0.5 puts the near side at x = 3 - 0.5 = 2.5.
    auto& capsule = pillar.AddComponent<CapsuleCollider>();
    w.Step(Step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.Collider, &capsule);
    EXPECT_EQ(hit.Transform(), &pillar.transform());
    // The pillar has a collider but no body, so there is no rigidbody to report.
    EXPECT_EQ(hit.Rigidbody(), nullptr);
    // Bullet casts rays against round shapes iteratively, to a few millimetres.
    EXPECT_NEAR(hit.Point.x, 2.5f, 5e-3f);
    EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.Distance, 2.5f, 5e-3f);
}

TEST(Raycast, RaycastAllListsEveryColliderNearestFirst) {
    Stack s;
    // The mask includes the Ignore Raycast layer and no trigger argument is given, so all four
    // objects are listed.
    const auto hits = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, 100, Physics::AllLayers);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.Collider->ObjectName());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Layer8", "Ignored", "Floor"}));
    EXPECT_NEAR(hits.back().Distance, 10.0f, 1e-3f);
}

// Nothing here adds a collider or a body, so the engine has no physics world. Queries must cope
// with that and also not create one as a side effect.
TEST(Raycast, NoPhysicsWorldMeansNoHit) {
    TestWorld w;
    EXPECT_EQ(w.Engine().FindSystem<PhysicsWorld>(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 10, 0}, {0, -1, 0}).empty());
    EXPECT_EQ(w.Engine().FindSystem<PhysicsWorld>(), nullptr) << "a query creates nothing";
}

TEST(Raycast, StaticColliderMovedByCodeMovesWithItsTransform) {
    TestWorld w;
    GameObject& door = StaticBox(w, "Door", {0, 0, 0}, {1, 1, 1});
    w.Step(Step);
    door.transform().SetPosition({5, 0, 0});
    w.Step(Step);
    // The old place must be empty too: the collider has moved, not been copied.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10));
    EXPECT_TRUE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, 10));
    door.transform().SetPosition({9, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({9, 5, 0}, {0, -1, 0}, 10)) << "SyncTransforms works between steps";
}

// The changes add up from one check to the next, so each expected height depends on the edits
// before it.
TEST(Raycast, ShapeFieldsAndScaleChangesRebuildTheShape) {
    TestWorld w;
    GameObject& box = StaticBox(w, "Box", {0, 0, 0}, {1, 1, 1});
    w.Step(Step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 0.5f, 1e-3f);
    box.GetComponent<BoxCollider>()->Size = {1, 4, 1};
    w.Step(Step);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.Point.y, 2.0f, 1e-3f);
    box.transform().SetLocalScale({1, 0.5f, 1});
    w.Step(Step);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // Size and scale multiply: 4 * 0.5 = 2 high, so the top is at 1.
    EXPECT_NEAR(hit.Point.y, 1.0f, 1e-3f);
    box.GetComponent<BoxCollider>()->Center = {0, 2, 0};
    box.GetComponent<BoxCollider>()->Refresh();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit)) << "Refresh applies at once";
    // The centre is scaled as well: 2 * 0.5 = 1, plus the half height of 1, gives 2.
    EXPECT_NEAR(hit.Point.y, 2.0f, 1e-3f);
}

TEST(Raycast, DeactivatedObjectsLeaveTheWorld) {
    TestWorld w;
    GameObject& box = StaticBox(w, "Box", {0, 0, 0}, {1, 1, 1});
    w.Step(Step);
    box.SetActive(false);
    // No step in between: leaving the world and coming back both take effect at once.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
    EXPECT_EQ(PhysicsOf(w).ColliderCount(), 0u);
    box.SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));
}

TEST(Raycast, ScreenPickFindsTheColliderUnderThePointAndMouseDownReachesItsObject) {
    // Declared before the world so that it is destroyed after the probe that points to it.
    std::vector<std::string> journal;
    TestWorld w;
    GameObject& cam = w.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    auto& camera = cam.AddComponent<Camera>();
    GameObject& toy = StaticBox(w, "Toy", {0, 0, 0}, {1, 1, 1});
    toy.AddComponent<TriggerProbe>().Journal = &journal;
    w.Step(Step);
    // This pixel has to land on the 1 m toy at the origin, 10 m in front of the camera; the one at
    // {10, 10} must pass it by.
    Collider* picked = Physics::ScreenPick(camera, {640, 360});
    ASSERT_EQ(picked, toy.GetComponent<BoxCollider>());
    EXPECT_EQ(Physics::ScreenPick(camera, {10, 10}), nullptr);
    // ScreenPick only finds the collider. Calling the object's OnMouseDown is this separate step,
    // so the journal holds exactly one entry.
    DispatchMouseDown(*picked);
    EXPECT_EQ(journal, std::vector<std::string>{"Toy.MouseDown"});
}
