/*
 * Checks how a Rigidbody and its transform drive each other over fixed steps. For a dynamic body
 * the simulation moves the transform, and a transform set by code teleports the body; a kinematic
 * body follows its transform or a requested move. Settings such as Mass, Drag, IsKinematic and
 * Constraints are plain fields, so tests assign them and rely on the next call or step to pick
 * them up. Expected values come from simple motion formulas, with tolerances for contacts and for
 * stepping in 0.02 s pieces. Further tests cover sleeping, compound bodies, disabling and copying.
 */
#include "PhysicsFixtures.hpp"

#include "platform/physics/CapsuleCollider.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {
constexpr double Step = 0.02; // one fixed step per frame
}

TEST(Rigidbody, FallingBodyLandsOnAStaticBoxAndSettles) {
    TestWorld w;
    Floor(w);
    Rigidbody& rb = BodyBox(w, "Crate", {0, 3, 0});
    w.RunFor(0.5, Step);
    const float midFall = rb.transform().Position().y;
    // The bound is 0.4 s of free fall, about 0.78 m, so y must be below 2.2. The full 0.5 s covers
    // about 1.2 m and leaves the crate near 1.8, still in the air.
    EXPECT_LT(midFall, 3.0f - 0.5f * 9.81f * 0.4f * 0.4f) << "falls under the default gravity";
    EXPECT_GT(midFall, 0.5f);
    w.RunFor(3.0, Step);
    EXPECT_NEAR(rb.transform().Position().y, 0.5f, 0.03f) << "rests on the floor's top face";
    EXPECT_NEAR(glm::length(rb.Velocity()), 0.0f, 0.05f);
    EXPECT_NEAR(rb.transform().Position().x, 0.0f, 1e-3f);
}

TEST(Rigidbody, StepsOncePerFixedStepAndNotWhileTimeIsStopped) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Stone", {0, 10, 0});
    // Without drag the speed is exactly gravity times the stepped time, so it counts the steps:
    // two give -0.3924.
    rb.Drag = 0.0f;
    // 3 frames of 1/60 s make 2 fixed steps of 0.02 s (the third is due at 0.06).
    w.RunFrames(3);
    EXPECT_NEAR(rb.Velocity().y, -9.81f * 0.04f, 1e-4f);
    // At time scale 0 frames still run, but no fixed step comes due, so the speed must not change.
    w.Time().SetTimeScale(0.0f);
    w.RunFrames(10);
    EXPECT_NEAR(rb.Velocity().y, -9.81f * 0.04f, 1e-4f);
}

TEST(Rigidbody, GravityIsSettableAndUseGravityTurnsItOff) {
    TestWorld w;
    Rigidbody& falling = BodyBox(w, "A", {0, 10, 0});
    Rigidbody& floating = BodyBox(w, "B", {5, 10, 0});
    floating.UseGravity = false;
    Physics::SetGravity({0, -2, 0});
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -2, 0));
    w.RunFor(1.0, Step);
    EXPECT_NEAR(falling.Velocity().y, -2.0f, 1e-3f);
    // Compared exactly: without gravity and contacts the body must not drift at all.
    EXPECT_EQ(floating.transform().Position(), glm::vec3(5, 10, 0));
}

TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    TestWorld w;
    Rigidbody& pusher = BodyBox(w, "Pusher", {0, 0.5f, 0}, true);
    Floor(w);
    Rigidbody& crate = BodyBox(w, "Crate", {1.6f, 0.5f, 0});
    // Lets the crate settle on the floor before the pusher starts.
    w.RunFor(0.2, Step);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.02 m per 0.02 s step, which is 1 m/s. The last value is 0.02 * 59 = 1.18.
        pusher.transform().SetPosition({0.02f * static_cast<float>(i), 0.5f, 0});
        w.Step(Step);
    }
    EXPECT_NEAR(pusher.Position().x, 1.18f, 1e-4f) << "the body is where the code put the transform";
    EXPECT_NEAR(pusher.transform().Position().x, 1.18f, 1e-4f) << "no write-back fights the code";
    // The pusher's face ends at 1.18 + 0.5 = 1.68, so a crate with a half width of 0.5 has to be
    // near 2.18, having started at 1.6.
    EXPECT_GT(crate.transform().Position().x, 2.0f) << "the kinematic body shoved the crate";
}

TEST(Rigidbody, HeldKinematicItemRidesOnItsParent) {
    TestWorld w;
    GameObject& hand = w.Create("Hand");
    Rigidbody& item = BodyBox(w, "Bottle", {0, 0, 0}, true);
    // From here on code moves only the hand; the item's body has to follow its world pose through
    // the parent.
    item.transform().SetParent(&hand.transform(), false);
    item.transform().SetLocalPosition({0, 0, 0.3f});
    w.Step(Step);
    hand.transform().SetPosition({2, 1, 0});
    hand.transform().SetEulerAngles({0, 90, 0});
    w.Step(Step);
    const glm::vec3 p = item.Position();
    // Turned by 90 degrees about Y, the local offset of 0.3 along z points along +x: 2 + 0.3 =
    // 2.3.
    EXPECT_NEAR(p.x, 2.3f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(item.Velocity()), 0.0f, 1e-4f) << "a jump of metres is a teleport, not a swing";
    hand.transform().SetPosition({2, 1, 0.02f});
    w.Step(Step);
    // 0.02 m in one step of 0.02 s is 1 m/s.
    EXPECT_NEAR(item.Velocity().z, 1.0f, 1e-3f) << "small moves carry their speed";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2.3f, 5, 0}, {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.Rigidbody(), &item);
}

TEST(Rigidbody, DynamicBodyTeleportsWhenCodeSetsItsTransformAndKeepsItsVelocity) {
    TestWorld w;
    // High up and with no floor, so nothing but gravity acts on the body.
    Rigidbody& rb = BodyBox(w, "Ball", {0, 50, 0});
    w.RunFor(0.5, Step);
    const float vy = rb.Velocity().y;
    rb.transform().SetPosition({3, 80, 0});
    w.Step(Step);
    EXPECT_NEAR(rb.transform().Position().x, 3.0f, 1e-5f);
    // The step first adds gravity to the speed and then moves by the new speed. With vy near -4.9
    // that is -5.1 * 0.02, so y is about 79.9.
    EXPECT_NEAR(rb.transform().Position().y, 80.0f + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb.Velocity().y, vy - 9.81f * 0.02f, 1e-3f);
}

TEST(Rigidbody, Constraints116KeepHeightWhileMovingAndClearingBit4LetsItFall) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Player", {0, 2, 0});
    // 116 is 112 + 4: the three rotation bits and the Y position bit.
    rb.Constraints = 116;
    rb.SetVelocity({1, 3, 0.5f});
    EXPECT_EQ(rb.Velocity(), glm::vec3(1, 0, 0.5f)) << "a frozen axis reads zero";
    // Rotation is frozen, so this must leave neither spin nor a turned pose behind.
    rb.AddTorque({0, 5, 0}, ForceMode::VelocityChange);
    w.RunFor(1.0, Step);
    EXPECT_FLOAT_EQ(rb.transform().Position().y, 2.0f);
    EXPECT_NEAR(rb.transform().Position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb.transform().Position().z, 0.5f, 1e-3f);
    EXPECT_NEAR(glm::length(rb.AngularVelocity()), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::angle(rb.transform().Rotation()), 0.0f, 1e-5f);

    // Clears only the 4, which leaves 112: the body falls but still cannot turn, and it keeps its
    // speed along x.
    rb.Constraints &= ~RigidbodyConstraints::FreezePositionY;
    w.RunFor(0.5, Step);
    EXPECT_LT(rb.transform().Position().y, 1.0f);
    EXPECT_NEAR(rb.Velocity().x, 1.0f, 1e-3f);
}

// One way of applying the same push. Force and Impulse are divided by the mass; Force and
// Acceleration are multiplied by the step time.
struct ForceCase {
    ForceMode Mode;
    float ExpectedDeltaV; // for 4 units along x on a 2 kg body over one 0.02 s step
};

class RigidbodyForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(RigidbodyForceModes, GiveTheExpectedVelocityChange) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Puck", {0, 0, 0});
    rb.UseGravity = false;
    // Set before the push, as the result of two of the modes depends on it.
    rb.Mass = 2.0f;
    rb.AddForce({4, 0, 0}, GetParam().Mode);
    w.Step(Step);
    EXPECT_NEAR(rb.Velocity().x, GetParam().ExpectedDeltaV, 1e-4f);
    // A second step without a new push shows that the stored force is cleared after use.
    w.Step(Step);
    EXPECT_NEAR(rb.Velocity().x, GetParam().ExpectedDeltaV, 1e-4f) << "nothing carries into the next step";
}

// With 4 units on 2 kg the changes are 0.04, 0.08, 2 and 4 m/s.
INSTANTIATE_TEST_SUITE_P(Table, RigidbodyForceModes,
                         ::testing::Values(ForceCase{ForceMode::Force, 4.0f / 2.0f * 0.02f},
                                           ForceCase{ForceMode::Acceleration, 4.0f * 0.02f},
                                           ForceCase{ForceMode::Impulse, 4.0f / 2.0f},
                                           ForceCase{ForceMode::VelocityChange, 4.0f}));

TEST(Rigidbody, DragSlowsVelocityExponentially) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Puck", {0, 0, 0});
    rb.UseGravity = false;
    rb.Drag = 2.0f;
    rb.SetVelocity({10, 0, 0});
    w.RunFor(1.0, Step);
    // About 1.353. The tolerance is tight enough to tell decay from a plain factor of 1 - 2 * 0.02
    // per step, which gives about 1.30 after 50 steps.
    EXPECT_NEAR(rb.Velocity().x, 10.0f * std::exp(-2.0f), 0.05f);
}

TEST(Rigidbody, SwitchingKinematicOffAtRunTimeLetsItFall) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Bottle", {0, 5, 0}, true);
    w.RunFor(0.5, Step);
    EXPECT_EQ(rb.transform().Position().y, 5.0f);
    // If this were kept for later, the body would shoot upwards once it turns dynamic below.
    rb.AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb.Velocity(), glm::vec3(0.0f)) << "a kinematic body takes no impulse";
    rb.IsKinematic = false;
    rb.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    // No step has run since the field changed, so AddForce itself has to notice the switch.
    EXPECT_NEAR(rb.Velocity().x, 3.0f, 1e-5f) << "the switch applies before the impulse";
    w.RunFor(0.5, Step);
    EXPECT_LT(rb.transform().Position().y, 4.0f);
    rb.IsKinematic = true;
    // Run first and sample afterwards, so that the comparison covers only time spent as a
    // kinematic body.
    w.RunFor(0.5, Step);
    const glm::vec3 held = rb.transform().Position();
    w.RunFor(0.5, Step);
    EXPECT_EQ(rb.transform().Position(), held);
}

// Unlike setting the transform, MovePosition and MoveRotation only store a target; the next step
// carries the body there.
TEST(Rigidbody, MovePositionSweepsAKinematicBodyDuringTheStep) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Door", {0, 0, 0}, true);
    w.Step(Step);
    rb.MovePosition({0.1f, 0, 0});
    rb.MoveRotation(QuatFromEuler({0, 90, 0}));
    EXPECT_EQ(rb.transform().Position(), glm::vec3(0.0f)) << "the move waits for the step";
    w.Step(Step);
    EXPECT_NEAR(rb.transform().Position().x, 0.1f, 1e-5f);
    // 0.1 m in one step of 0.02 s is 5 m/s.
    EXPECT_NEAR(rb.Velocity().x, 5.0f, 1e-3f) << "Bullet saw the sweep as velocity";
    // The inverse of the target times the actual rotation is the difference between them, so an
    // angle of 0 means they match.
    EXPECT_NEAR(glm::angle(glm::inverse(QuatFromEuler({0, 90, 0})) * rb.transform().Rotation()), 0.0f, 1e-3f);
}

TEST(Rigidbody, RestingBodyFallsAsleepAndWakesUp) {
    TestWorld w;
    Floor(w);
    Rigidbody& rb = BodyBox(w, "Crate", {0, 0.5f, 0});
    // RunUntil returns false if the crate is still awake after 5 s.
    EXPECT_TRUE(w.RunUntil([&] { return rb.IsSleeping(); }, 5.0, Step));
    rb.WakeUp();
    EXPECT_FALSE(rb.IsSleeping());
    rb.AddForce({0, 5, 0}, ForceMode::VelocityChange);
    w.Step(Step);
    // 5 m/s for one step lifts the crate by nearly 0.1 m, to about 0.596.
    EXPECT_GT(rb.transform().Position().y, 0.55f);
}

// A sleeping body is not moved by the simulation, so it would hang in the air unless losing its
// support wakes it. The shelf is a static collider and the tray a kinematic body, and they are
// taken away in different ways.
TEST(Rigidbody, SleepersFallWhenWhatHoldsThemUpGoesAway) {
    TestWorld w;
    GameObject& shelf = StaticBox(w, "Shelf", {0, 1, 0}, {2, 0.1f, 2});
    // The shelf's top is at 1.05, so a 1 m box centred at 1.55 starts just touching it.
    Rigidbody& onShelf = BodyBox(w, "Jar", {0, 1.55f, 0});
    GameObject& tray = w.World().CreateUnplaced("Tray", nullptr, nullptr);
    tray.transform().SetPosition({5, 1, 0});
    tray.AddComponent<Rigidbody>().IsKinematic = true;
    tray.AddComponent<BoxCollider>().Size = {2, 0.1f, 2};
    w.World().Place({&tray});
    Rigidbody& onTray = BodyBox(w, "Cup", {5, 1.55f, 0});
    ASSERT_TRUE(w.RunUntil([&] { return onShelf.IsSleeping() && onTray.IsSleeping(); }, 5.0, Step));
    shelf.SetActive(false);
    tray.GetComponent<Rigidbody>()->SetEnabled(false);
    // Disabling the body alone would leave its collider in the world as a static box that still
    // holds the cup.
    tray.GetComponent<BoxCollider>()->SetEnabled(false);
    w.RunFor(0.5, Step);
    EXPECT_LT(onShelf.transform().Position().y, 0.5f);
    EXPECT_LT(onTray.transform().Position().y, 0.5f);
}

TEST(Rigidbody, ChildCollidersMakeOneCompoundBody) {
    TestWorld w;
    Floor(w);
    // A dumbbell: two boxes on children of an object that has only the rigidbody.
    GameObject& root = w.World().CreateUnplaced("Dumbbell", nullptr, nullptr);
    // Pose, body and children are all set up before Place, so the compound shape is built from the
    // finished parts.
    root.transform().SetPosition({0, 2, 0});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    GameObject* ends[2];
    for (int i = 0; i < 2; ++i) {
        ends[i] = &w.World().CreateUnplaced(i ? "Right" : "Left", &root.transform(), nullptr);
        ends[i]->transform().SetLocalPosition({i ? 0.5f : -0.5f, 0, 0});
        ends[i]->AddComponent<BoxCollider>().Size = glm::vec3(0.4f);
    }
    w.World().Place({&root});
    EXPECT_EQ(rb.Colliders().size(), 2u);
    EXPECT_EQ(ends[1]->GetComponent<BoxCollider>()->AttachedRigidbody(), &rb);
    w.RunFor(3.0, Step);
    // The ends are 0.4 m cubes centred at the root's height, so the root rests at 0.2 and their
    // tops are at 0.4.
    EXPECT_NEAR(rb.transform().Position().y, 0.2f, 0.03f) << "rests on both ends";
    EXPECT_NEAR(ends[1]->transform().Position().x, 0.5f, 0.03f) << "children ride along";
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.Collider, ends[1]->GetComponent<BoxCollider>()) << "the hit names the child collider";
    EXPECT_EQ(hit.Rigidbody(), &rb);
    EXPECT_NEAR(hit.Point.y, 0.4f, 0.03f);
    // The ray runs between the ends, and the mask without layer 0 removes the floor as well.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 10, ~(1u << 0)))
        << "the floor and ends are on 0";
}

// Bodies at rest keep their bounds from step to step; a part moved on a sleeping body, or a
// static collider moved by code, must still be found where it is now.
TEST(Rigidbody, APartMovedOnASleepingBodyIsFoundWhereItIsNow) {
    TestWorld w;
    Floor(w);
    GameObject& root = w.World().CreateUnplaced("Cart", nullptr, nullptr);
    root.transform().SetPosition({0, 0.5f, 0});
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    GameObject& flag = w.World().CreateUnplaced("Flag", &root.transform(), nullptr);
    flag.AddComponent<BoxCollider>().Size = glm::vec3(0.4f);
    w.World().Place({&root});
    // The body must be asleep before the part moves, otherwise its bounds would be refreshed
    // anyway.
    ASSERT_TRUE(w.RunUntil([&] { return rb.IsSleeping(); }, 5.0, Step));
    flag.transform().SetLocalPosition({3, 0, 0});
    w.Step(Step);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit));
    // The floor also lies under x = 3, so a hit alone proves little; it must be the flag that is
    // hit.
    EXPECT_EQ(hit.Collider, flag.GetComponent<BoxCollider>());
}

TEST(Rigidbody, DisablingTheBodyLeavesItsCollidersStaticAndReenablingRestoresIt) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Crate", {0, 5, 0});
    rb.SetEnabled(false);
    w.RunFor(0.5, Step);
    EXPECT_EQ(rb.transform().Position().y, 5.0f);
    // The collider stays in the world but no longer belongs to a body, which is why the ray below
    // still finds it.
    EXPECT_EQ(rb.GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 10)) << "still a static box";
    rb.SetEnabled(true);
    EXPECT_EQ(rb.GetComponent<BoxCollider>()->AttachedRigidbody(), &rb);
    w.RunFor(0.5, Step);
    EXPECT_LT(rb.transform().Position().y, 4.0f);
}

TEST(Rigidbody, CopiesMadeByInstantiateGetTheirOwnBody) {
    TestWorld w;
    Rigidbody& rb = BodyBox(w, "Crate", {0, 5, 0});
    rb.Mass = 3.0f;
    rb.Constraints = RigidbodyConstraints::FreezeRotation;
    // Mass and constraints were changed after creation, so the copy has to take the current
    // values, not the defaults.
    GameObject* copy = w.Scenes().Instantiate(rb.gameObject());
    ASSERT_NE(copy, nullptr);
    auto* rc = copy->GetComponent<Rigidbody>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->Mass, 3.0f);
    EXPECT_EQ(rc->Constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(PhysicsOf(w).BodyCount(), 2u);
    // The copied collider must belong to the copied body and not to the original.
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->AttachedRigidbody(), rc);
}
