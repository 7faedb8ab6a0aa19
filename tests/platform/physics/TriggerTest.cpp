/*
 * Drives trigger overlaps through a small physics world and compares the text lines that probes
 * append to a journal. A test places a zone, moves or drops a body, runs frames of fixed length
 * and checks which objects heard an enter or an exit, how often and mostly in which order. The
 * journal is cleared between phases, so an expectation covers just the last move. Tests that end
 * an overlap in unusual ways also check that the physics side no longer lists an active pair.
 */
#include "PhysicsFixtures.hpp"

#include "platform/object/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {

constexpr double Step = 0.02;

// A static trigger zone at the origin and a kinematic ball that code moves into it.
struct ZoneFixture {
    // Declared before the world so that it is destroyed after it: the probes inside the world hold
    // this vector's address. For the same reason a fixture must not be copied or moved once built.
    std::vector<std::string> journal;
    TestWorld w;
    GameObject* zone = nullptr;
    GameObject* ball = nullptr;

    ZoneFixture() {
        zone = &StaticBox(w, "Zone", {0, 0, 0}, {2, 2, 2});
        zone->GetComponent<BoxCollider>()->IsTrigger = true;
        zone->AddComponent<TriggerProbe>().Journal = &journal;
        Rigidbody& rb = BodyBox(w, "Ball", {5, 0, 0}, true);
        ball = &rb.gameObject();
        ball->AddComponent<TriggerProbe>().Journal = &journal;
        // The ball starts at x = 5, clear of the zone, and two frames settle that state before a
        // test begins.
        w.RunFrames(2, Step);
    }
    // Moves the transform, not the body, then runs three frames so that physics can pick up the
    // new pose and send its events. Clear the journal first if just this move's lines matter.
    void MoveBall(const glm::vec3& p) {
        ball->transform().SetPosition(p);
        w.RunFrames(3, Step);
    }
};

} // namespace

TEST(Trigger, EnterAndExitReachBothObjectsOnceEach) {
    ZoneFixture f;
    EXPECT_TRUE(f.journal.empty());
    f.MoveBall({0.5f, 0, 0});
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zone.Enter Ball", "Ball.Enter Zone"}));
    f.w.RunFrames(20, Step);
    EXPECT_EQ(f.journal.size(), 2u) << "staying inside sends nothing more";
    f.journal.clear();
    f.MoveBall({5, 0, 0});
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zone.Exit Ball", "Ball.Exit Zone"}));
    f.w.RunFrames(5, Step);
    EXPECT_EQ(f.journal.size(), 2u);
}

TEST(Trigger, EventsArriveAfterTheStepsPosesAreWrittenBack) {
    ZoneFixture f;
    Rigidbody& dropped = BodyBox(f.w, "Dropped", {0, 3, 0});
    // Vectors rather than single values, so that the size check below also proves the enter came
    // exactly once and guards the [0] reads.
    std::vector<glm::vec3> transformAt, bodyAt;
    struct Watch : Behaviour {
        std::function<void()> OnEnter;
        void OnTriggerEnter(Collider&) override { OnEnter(); }
    };
    dropped.gameObject().AddComponent<Watch>().OnEnter = [&] {
        transformAt.push_back(dropped.transform().Position());
        bodyAt.push_back(dropped.Position());
    };
    f.w.RunFor(1.0, Step);
    ASSERT_EQ(transformAt.size(), 1u);
    EXPECT_EQ(transformAt[0], bodyAt[0]);
    EXPECT_LT(transformAt[0].y, 1.5f) << "the body's transform already overlaps the zone";
}

struct LeaveCase {
    // Becomes the suffix of the generated test's name, so it must be unique and made of letters
    // and digits, without spaces.
    const char* Name;
    std::function<void(ZoneFixture&)> Leave;
    bool BallHearsIt; // the leaving object's own behaviours get the exit too
};

class TriggerLeaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TriggerLeaving, EndsTheOverlapWithOneExit) {
    ZoneFixture f;
    f.MoveBall({0.5f, 0, 0});
    f.journal.clear();
    GetParam().Leave(f);
    // A row may end the overlap at once or on a later step; three frames cover both, and would
    // also reveal a second exit.
    f.w.RunFrames(3, Step);
    std::vector<std::string> expected{"Zone.Exit Ball"};
    if (GetParam().BallHearsIt) expected.push_back("Ball.Exit Zone");
    EXPECT_EQ(f.journal, expected);
    EXPECT_TRUE(PhysicsOf(f.w).Triggers().Active().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriggerLeaving,
    ::testing::Values(
        LeaveCase{"DisableCollider",
                  [](ZoneFixture& f) { f.ball->GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        LeaveCase{"DeactivateObject", [](ZoneFixture& f) { f.ball->SetActive(false); }, false},
        LeaveCase{"Destroy", [](ZoneFixture& f) { f.w.World().Destroy(f.ball); }, false},
        LeaveCase{"DestroyImmediate", [](ZoneFixture& f) { f.w.World().DestroyImmediate(f.ball); }, false},
        LeaveCase{"StopBeingATrigger",
                  [](ZoneFixture& f) { f.zone->GetComponent<BoxCollider>()->IsTrigger = false; }, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Trigger, DisablingTheZoneSendsExitToBothSides) {
    ZoneFixture f;
    f.MoveBall({0.5f, 0, 0});
    f.journal.clear();
    f.zone->GetComponent<BoxCollider>()->SetEnabled(false);
    // No frame has run since the collider was disabled, so both exits must be sent from within
    // SetEnabled itself.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zone.Exit Ball", "Ball.Exit Zone"}));
    f.journal.clear();
    f.zone->GetComponent<BoxCollider>()->SetEnabled(true);
    f.w.RunFrames(2, Step);
    // Sorting leaves the order of the two enters open; the expected list is therefore
    // alphabetical, with Ball before Zone.
    std::sort(f.journal.begin(), f.journal.end());
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Ball.Enter Zone", "Zone.Enter Ball"}))
        << "re-enabled inside: a fresh enter";
}

TEST(Trigger, ChildColliderReportsToItsRigidbodysObjectToo) {
    ZoneFixture f;
    GameObject& player = f.w.World().CreateUnplaced("Player", nullptr, nullptr);
    player.transform().SetPosition({0, 10, 0});
    auto& rb = player.AddComponent<Rigidbody>();
    rb.IsKinematic = true;
    player.AddComponent<TriggerProbe>().Journal = &f.journal;
    GameObject& feet = f.w.World().CreateUnplaced("Feet", &player.transform(), nullptr);
    feet.AddComponent<SphereCollider>().Radius = 0.3f;
    // The child, its collider and the probe are all attached before the player is placed, so the
    // world receives the finished hierarchy in one go.
    f.w.World().Place({&player});
    f.w.RunFrames(2, Step);
    player.transform().SetPosition({0, 0, 0.5f});
    f.w.RunFrames(2, Step);
    // The zone hears the name of the object that holds the collider, Feet, while the probe on the
    // parent with the Rigidbody hears the zone.
    EXPECT_EQ(f.journal, (std::vector<std::string>{"Zone.Enter Feet", "Player.Enter Zone"}));
}

TEST(Trigger, DynamicBodyFallingThroughATriggerEntersAndExits) {
    std::vector<std::string> journal;
    TestWorld w;
    GameObject& zone = StaticBox(w, "Zone", {0, 5, 0}, {4, 1, 4});
    zone.GetComponent<BoxCollider>()->IsTrigger = true;
    zone.AddComponent<TriggerProbe>().Journal = &journal;
    BodyBox(w, "Rock", {0, 8, 0}).gameObject().AddComponent<TriggerProbe>().Journal = &journal;
    // With gravity near 9.8, two seconds of free fall cover about 19.6 units, well past the zone 3
    // units below. The rock reaches it at roughly 7.7 units a second, or 0.15 a step, so it cannot
    // jump over a zone one unit thick.
    w.RunFor(2.0, Step);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone.Enter Rock", "Rock.Enter Zone", "Zone.Exit Rock",
                                                 "Rock.Exit Zone"}));
}

TEST(Trigger, StaticCollidersNeverMeetEachOther) {
    std::vector<std::string> journal;
    TestWorld w;
    GameObject& zone = StaticBox(w, "Zone", {0, 0, 0}, {2, 2, 2});
    zone.GetComponent<BoxCollider>()->IsTrigger = true;
    zone.AddComponent<TriggerProbe>().Journal = &journal;
    // Shares the zone's centre, so the silence comes from both being static and not from distance.
    StaticBox(w, "Wall", {0, 0, 0}, {1, 1, 1});
    w.RunFrames(5, Step);
    EXPECT_TRUE(journal.empty());
}

TEST(Trigger, ACallbackThatDestroysTheOtherObjectIsSafe) {
    ZoneFixture f;
    struct Eater : Behaviour {
        void OnTriggerEnter(Collider& other) override { world().DestroyImmediate(&other.gameObject()); }
    };
    f.zone->AddComponent<Eater>();
    GameObject* second = &BodyBox(f.w, "Second", {5, 0, 0}, true).gameObject();
    // Both bodies are moved before any frame runs, so the first enter destroys its object while
    // the other overlap may still be waiting for delivery. Afterwards both pointers dangle, which
    // is why the checks look the objects up by name.
    f.ball->transform().SetPosition({0.5f, 0, 0});
    second->transform().SetPosition({-0.5f, 0, 0});
    f.w.RunFrames(3, Step);
    EXPECT_EQ(f.w.World().Find("Ball"), nullptr);
    EXPECT_EQ(f.w.World().Find("Second"), nullptr);
    EXPECT_TRUE(PhysicsOf(f.w).Triggers().Active().empty());
}
