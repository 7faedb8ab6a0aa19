/*
 * Checks what belongs to the physics world as a whole: which layers collide, building bodies from
 * a scene file, keeping two engines apart and reporting bad mesh data. The static Physics calls
 * act on the current engine's world, so a test makes its TestWorld first and then changes settings
 * through Physics. Results are read from transforms after running fixed steps, from ray queries or
 * from the log.
 */
#include "PhysicsFixtures.hpp"

#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {
constexpr double Step = 0.02;
}

TEST(PhysicsWorld, IgnoredLayerPairsPassThroughEachOtherAndCanCollideAgain) {
    TestWorld w;
    GameObject& floor = Floor(w);
    floor.SetLayer(9);
    Rigidbody& ghost = BodyBox(w, "Ghost", {0, 0.5f, 0});
    ghost.gameObject().SetLayer(10);
    Rigidbody& crate = BodyBox(w, "Crate", {3, 0.5f, 0});
    crate.gameObject().SetLayer(11);
    w.RunFor(0.5, Step);
    EXPECT_NEAR(ghost.transform().Position().y, 0.5f, 0.02f);

    // The pair has no order: it is set as (9, 10) and read back as (10, 9).
    Physics::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 11));
    w.RunFor(0.5, Step);
    // Half a second of free fall covers about 1.2 m, from 0.5 to roughly -0.7.
    EXPECT_LT(ghost.transform().Position().y, -0.5f) << "fell through the floor";
    EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f) << "other layers still collide";

    Physics::IgnoreLayerCollision(9, 10, false);
    // Lift the ghost back above the floor and clear its fall speed, so that it only drops the last
    // 0.1 m.
    ghost.transform().SetPosition({0, 0.6f, 0});
    ghost.SetVelocity({0, 0, 0});
    w.RunFor(1.0, Step);
    EXPECT_NEAR(ghost.transform().Position().y, 0.5f, 0.02f);
}

TEST(PhysicsWorld, LayerChangesAtRunTimeTakeEffectNextStep) {
    TestWorld w;
    Floor(w);
    Rigidbody& rb = BodyBox(w, "Crate", {0, 0.5f, 0});
    // The crate is still on layer 0 here, so this rule leaves it resting until SetLayer(12) below.
    Physics::IgnoreLayerCollision(0, 12);
    w.RunFor(0.3, Step);
    EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.02f);
    rb.gameObject().SetLayer(12);
    w.RunFor(0.5, Step);
    EXPECT_LT(rb.transform().Position().y, 0.0f);
}

TEST(PhysicsWorld, SceneFileBuildsARigidbodyWithColliders) {
    TestWorld w;
    w.WriteScene("Nursery", R"({"objects": [
      {"name": "Floor", "components": [{"type": "MeshCollider", "Primitive": "Plane"}]},
      {"name": "Ball", "layer": 8, "position": [0, 2, 0], "components": [
        {"type": "Rigidbody", "Mass": 2.5, "Drag": 0.5, "AngularDrag": 0.1, "UseGravity": true,
         "IsKinematic": false, "Constraints": 112},
        {"type": "SphereCollider", "Radius": 0.25, "Center": [0, 0, 0]}],
       "children": [{"name": "Handle", "position": [0, 0.3, 0], "components": [
         {"type": "CapsuleCollider", "Radius": 0.05, "Height": 0.4, "Direction": 0},
         {"type": "BoxCollider", "IsTrigger": true, "Size": [0.5, 0.5, 0.5]}]}]}
    ]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Nursery"))
        << (w.Scenes().LastErrors().empty() ? "" : w.Scenes().LastErrors()[0]);
    GameObject* ball = w.World().Find("Ball");
    ASSERT_NE(ball, nullptr);
    auto* rb = ball->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->Mass, 2.5f);
    // The 112 in the scene file is the three rotation bits together, 16 + 32 + 64.
    EXPECT_EQ(rb->Constraints, RigidbodyConstraints::FreezeRotation);
    // The sphere plus the capsule and the trigger box on the child: a body gathers colliders from
    // its children, triggers included.
    EXPECT_EQ(rb->Colliders().size(), 3u);
    auto* handle = w.World().Find("Ball/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->GetComponent<BoxCollider>()->IsTrigger);
    EXPECT_EQ(handle->GetComponent<CapsuleCollider>()->Direction, 0);
    w.RunFor(3.0, Step);
    EXPECT_NEAR(ball->transform().Position().y, 0.25f, 0.03f) << "the sphere rests on the plane";
    // The handle sits off centre, but the frozen rotation keeps the ball upright.
    EXPECT_NEAR(glm::angle(ball->transform().Rotation()), 0.0f, 1e-4f);
}

TEST(PhysicsWorld, EnginesHaveSeparateWorldsAndTeardownIsClean) {
    auto first = std::make_unique<TestWorld>();
    BodyBox(*first, "A", {0, 0, 0});
    // Goes to the first engine's world, which exists because BodyBox has just placed a body in it.
    Physics::IgnoreLayerCollision(3, 4);
    {
        TestWorld second;
        EXPECT_EQ(PhysicsWorld::Current(), nullptr) << "the newer engine has none yet";
        // With no current world the query answers false rather than reaching into the first
        // engine's settings.
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
        BodyBox(second, "B", {0, 0, 0});
        EXPECT_EQ(PhysicsOf(second).BodyCount(), 1u);
    }
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 4)) << "back to the first engine";
    EXPECT_EQ(PhysicsOf(*first).BodyCount(), 1u);
    first.reset();
    EXPECT_EQ(PhysicsWorld::Current(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
}

TEST(PhysicsWorld, BadMeshDataIsReportedNotFatal) {
    TestWorld w;
    GameObject& go = w.Create("Rug");
    auto& mesh = go.AddComponent<MeshCollider>();
    // Index 7 is out of range for three vertices. The arrays are emptied again before the step, so
    // this message has to come from SetMesh itself; the unknown primitive is a second, separate
    // error.
    mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    mesh.Primitive = "Pyramid";
    mesh.Vertices.clear();
    mesh.Indices.clear();
    w.Step(Step);
    // The ray points into the triangle's area, so a hit would mean the rejected mesh was built
    // anyway.
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 2));
    EXPECT_TRUE(w.Log().ContainsSubstring("PHYSICS: MeshCollider on 'Rug': triangle 0 names a vertex"));
    EXPECT_TRUE(w.Log().ContainsSubstring("PHYSICS: MeshCollider on 'Rug': unknown primitive 'Pyramid'"));
}
