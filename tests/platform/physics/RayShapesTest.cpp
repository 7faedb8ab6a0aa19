// Rays against every kind of shape, with layers and triggers: the nearest hit, its distance
// and normal, and the whole list.

#include "PhysicsFixtures.hpp"

#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {

// Along x: a turned, stretched box with an offset centre at 0, a ball at 5, the mother's
// body (a capsule on a rigidbody, layer 8) at 10, a trigger at 15 and a box on layer 9 at
// 20, over a mesh floor at y = -2.
struct Shapes {
    // Declared first and filled by the constructor; a test keeps the whole struct alive while it
    // casts rays.
    TestWorld w;
    Shapes() {
        GameObject& box = w.Create("Box");
        box.transform().SetPosition({0, -0.5f, 0});
        // The 45 degree turn points the box's vertical edges along x and z, so they reach sqrt(2),
        // about 1.414, from the centre.
        box.transform().SetEulerAngles({0, 45, 0});
        box.transform().SetLocalScale({1, 2, 1});
        auto& b = box.AddComponent<BoxCollider>();
        b.Size = {2, 1, 2};
        b.Center = {0, 0.25f, 0}; // 0.5 m up once scaled: the box spans y -1..1
        GameObject& ball = w.Create("Ball");
        ball.transform().SetPosition({5, 0, 0});
        ball.AddComponent<SphereCollider>().Radius = 0.5f;
        // Created unplaced so that layer, pose, body and capsule are all set before the object
        // joins the world.
        GameObject& mother = w.World().CreateUnplaced("Mother", nullptr, nullptr);
        mother.SetLayer(8);
        mother.transform().SetPosition({10, 0, 0});
        mother.AddComponent<Rigidbody>().UseGravity = false;
        auto& capsule = mother.AddComponent<CapsuleCollider>();
        // The capsule spans y 0.95 - 0.8 = 0.15 to 0.95 + 0.8 = 1.75, so a ray from y = 5 meets
        // its top after 3.25.
        capsule.Center = {0, 0.95f, 0};
        capsule.Radius = 0.25f;
        capsule.Height = 1.6f;
        w.World().Place({&mother});
        StaticBox(w, "Zone", {15, 0, 0}, {1, 1, 1}).GetComponent<BoxCollider>()->IsTrigger = true;
        StaticBox(w, "Shelf", {20, 0, 0}, {1, 1, 1}).SetLayer(9);
        GameObject& floor = w.Create("Floor");
        floor.transform().SetPosition({10, -2, 0});
        floor.AddComponent<MeshCollider>().SetPlane({60, 20});
        // One step lets the world take in fields set after their component was added, such as the
        // ball's radius and the zone's trigger flag.
        w.Step(0.02);
    }
};

constexpr LayerMask All = Physics::DefaultRaycastLayers;
constexpr LayerMask Not8 = All & ~(LayerMask(1) << 8);
constexpr LayerMask Not9 = All & ~(LayerMask(1) << 9);
// At z = 0.3 the face lies at x = -(1.414 - 0.3) = -1.114, so a ray from x = -5 travels about
// 3.886.
const float Diagonal = 5.0f - (std::sqrt(2.0f) - 0.3f); // onto the turned box's face, at z = 0.3

struct ShapeRay {
    const char* Name;
    glm::vec3 From, Direction;
    LayerMask Mask;
    QueryTriggerInteraction Triggers;
    const char* Hit; // "" for none
    // In metres along the normalized direction; not checked when Hit is empty.
    float Distance;
    glm::vec3 Normal;
};

// Flat tops at y = 0.5 are 4.5 below a start at y = 5 and the floor is 7 below it. A ray that
// starts inside a solid does not hit that solid: from the box's centre it goes on to the floor, 2
// below. The ray at z = 1.5 passes the box because its edge reaches only 1.414.
const ShapeRay Rays[] = {
    {"box top", {0, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Box", 4, {0, 1, 0}},
    {"box side, turned face",
     {-5, 0, 0.3f},
     {1, 0, 0},
     All,
     QueryTriggerInteraction::Ignore,
     "Box",
     Diagonal,
     {-0.70710678f, 0, 0.70710678f}},
    {"box, from inside", {0, 0, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Floor", 2, {0, 1, 0}},
    {"box passed by", {-5, 0, 1.5f}, {1, 0, 0}, All, QueryTriggerInteraction::Ignore, "", 0, {0, 0, 0}},
    {"ball", {5, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Ball", 4.5f, {0, 1, 0}},
    {"body", {10, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Mother", 3.25f, {0, 1, 0}},
    {"body masked out", {10, 5, 0}, {0, -1, 0}, Not8, QueryTriggerInteraction::Ignore, "Floor", 7, {0, 1, 0}},
    {"feet probe inside the body",
     {10, 0.4f, 0},
     {0, -1, 0},
     Not8,
     QueryTriggerInteraction::Ignore,
     "Floor",
     2.4f,
     {0, 1, 0}},
    {"trigger ignored", {15, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Floor", 7, {0, 1, 0}},
    {"trigger hit", {15, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Collide, "Zone", 4.5f, {0, 1, 0}},
    {"layered box", {20, 5, 0}, {0, -1, 0}, All, QueryTriggerInteraction::Ignore, "Shelf", 4.5f, {0, 1, 0}},
    {"layered box masked out",
     {20, 5, 0},
     {0, -1, 0},
     Not9,
     QueryTriggerInteraction::Ignore,
     "Floor",
     7,
     {0, 1, 0}},
    {"layered box from the side",
     {25, 0, 0},
     {-1, 0, 0},
     All,
     QueryTriggerInteraction::Ignore,
     "Shelf",
     4.5f,
     {1, 0, 0}},
    {"too short", {20, 5, 0}, {0, -0.5f, 0}, All, QueryTriggerInteraction::Ignore, "", 0, {0, 0, 0}},
    {"up into nothing", {0, 5, 0}, {0, 1, 0}, All, QueryTriggerInteraction::Ignore, "", 0, {0, 0, 0}},
};

TEST(RayShapes, EachRayHitsTheNearestAcceptedShapeAtItsSurface) {
    Shapes s;
    for (const ShapeRay& r : Rays) {
        SCOPED_TRACE(r.Name);
        RaycastHit hit;
        // The table has no length column, so this one row is picked by name: 4 m from y = 5 ends
        // at y = 1, short of the shelf's top at 0.5.
        const float length = std::string(r.Name) == "too short" ? 4.0f : 50.0f;
        const bool found = Physics::Raycast(r.From, r.Direction, hit, length, r.Mask, r.Triggers);
        if (r.Hit[0] == '\0') {
            EXPECT_FALSE(found);
            continue;
        }
        // A failed ASSERT leaves the test, so hit is not read without a hit; the remaining rays
        // are then not tried.
        ASSERT_TRUE(found);
        EXPECT_EQ(hit.Collider->ObjectName(), r.Hit);
        EXPECT_NEAR(hit.Distance, r.Distance, 1e-3f);
        // The point must lie on the ray at the expected distance, which checks Point and Distance
        // against each other.
        EXPECT_NEAR(glm::length(hit.Point - (r.From + glm::normalize(r.Direction) * r.Distance)), 0.0f,
                    1e-3f);
        EXPECT_NEAR(glm::length(hit.Normal - r.Normal), 0.0f, 1e-3f);
    }
}

TEST(RayShapes, RaycastAllListsBoxesTriggersAndTheFloorNearestFirst) {
    Shapes s;
    // A level ray at y = 0.45 stays under the 0.5 tops of the zone and the shelf and never comes
    // down to the floor at y = -2, so five colliders are listed.
    const std::vector<RaycastHit> hits =
        Physics::RaycastAll({-5, 0.45f, 0.1f}, {1, 0, 0}, 40, All, QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.Collider->ObjectName());
    EXPECT_EQ(names, (std::vector<std::string>{"Box", "Ball", "Mother", "Zone", "Shelf"}));
    // Stops here on a wrong count, as the lines below index five entries.
    ASSERT_EQ(hits.size(), 5u);
    EXPECT_NEAR(hits[0].Distance, 5.0f - (std::sqrt(2.0f) - 0.1f), 1e-3f);
    // The ray passes the ball's centre at y 0.45 and z 0.1, and 0.45² + 0.1² = 0.2125. That leaves
    // a half chord of sqrt(0.25 - 0.2125), about 0.194, so the hit is at 9.806.
    EXPECT_NEAR(hits[1].Distance, 10.0f - std::sqrt(0.25f - 0.2125f), 1e-3f);
    // At y = 0.45 the ray is just above the capsule's lower cap, which ends at 0.4, so only the z
    // offset of 0.1 counts.
    EXPECT_NEAR(hits[2].Distance, 15.0f - std::sqrt(0.0625f - 0.01f), 5e-3f); // Bullet's capsule cast
    EXPECT_NEAR(hits[3].Distance, 19.5f, 1e-3f);
    EXPECT_NEAR(hits[4].Distance, 24.5f, 1e-3f);
}

} // namespace
