/*
 * Checks how a trigger starts an action on the player's character and, if it has a spot, brings
 * her there. SetAction finds the character through the game manager, names the action on her,
 * fires the start event and, when there is a spot, joins the manager's tick list. The ticks then
 * hold her on the spot or glide her towards it until the time is up, and the trigger leaves the
 * list. Later tests stop, repeat or break off the move and watch that list as well as her
 * position.
 */
#include "support/TestWorld.hpp"

#include "core/ActionTrigger.hpp"
#include "core/GameManager.hpp"
#include "platform/object/GameObject.hpp"
#include "player/ControllerInputManager.hpp"
#include "player/HumanoidBehavior.hpp"

#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

using namespace platform;
using Nook::ActionTrigger;
using Nook::HumanoidBehavior;

namespace {

// Records every status it receives, so a test can compare the calls and their order.
struct Switch : Nook::IkSwitch {
    std::vector<bool> calls;
    void SetIk(bool status) override { calls.push_back(status); }
};

// The game manager ticks the move; the mother is the player with her humanoid behaviour.
struct Stage {
    testing_support::TestWorld w;
    GameObject* mother;
    HumanoidBehavior* body;
    Nook::GameManager* gm;
    GameObject* spot;
    ActionTrigger* action;
    std::vector<std::string> journal;

    Stage() {
        mother = &w.Create("Mother");
        mother->AddComponent<Nook::ControllerInputManager>();
        body = &mother->AddComponent<HumanoidBehavior>();
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &mother->transform();
        spot = &w.Create("Spot");
        // This spot is exactly 5 m from the origin, where the mother starts; the glide test builds
        // its distances on that length.
        spot->transform().SetPositionAndRotation({3, 0, 4},
                                                 glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        action = &w.Create("SitDown").AddComponent<ActionTrigger>();
        action->ActionToPerform = "Sit";
        action->IsPlayer = true;
        // The listeners capture this, so a Stage must stay where it was built and not be copied or
        // moved.
        action->OnActionStart.AddListener([this] { journal.push_back("start"); });
        action->OnActionStop.AddListener([this] { journal.push_back("stop"); });
        w.Step();
    }
};

} // namespace

TEST(ActionTrigger, WithoutASpotThePlayersActionStartsAndNeverJoinsTheTickList) {
    Stage s;
    // Compared as a difference, so other entries in the list do not matter.
    const std::size_t before = s.gm->m_TickUpdate.Count();
    s.action->SetAction();
    EXPECT_EQ(s.action->Behavior.Get(), s.body) << "found on the game manager's player";
    EXPECT_EQ(s.body->ActionPerforming, "Sit");
    EXPECT_EQ(s.body->CurrentTrigger.Get(), s.action);
    EXPECT_EQ(s.journal, std::vector<std::string>{"start"});
    EXPECT_FALSE(s.action->InUpdateList());
    EXPECT_EQ(s.gm->m_TickUpdate.Count(), before);
}

TEST(ActionTrigger, ASnapHoldsTheCharacterOnTheSpotForHalfASecond) {
    Stage s;
    s.action->TeleportPosition = &s.spot->transform();
    s.action->SetAction();
    EXPECT_TRUE(s.action->InUpdateList());
    s.w.Step();
    EXPECT_EQ(s.mother->transform().Position(), glm::vec3(3, 0, 4));
    s.mother->transform().SetPosition({0, 0, 0}); // the animation tries to move her
    s.w.RunFor(0.3);
    EXPECT_EQ(s.mother->transform().Position(), glm::vec3(3, 0, 4)) << "held there";
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(s.mother->transform().Rotation(), s.spot->transform().Rotation()), 1.0f, 1e-5f);
    // One frame, 0.3 s and 0.25 s make about 0.57 s, just past the half second of the hold.
    s.w.RunFor(0.25);
    EXPECT_TRUE(s.action->PositionSet);
    EXPECT_FALSE(s.action->InUpdateList());
    s.mother->transform().SetPosition({0, 0, 0});
    s.w.Step();
    EXPECT_EQ(s.mother->transform().Position(), glm::vec3(0, 0, 0)) << "released";
}

TEST(ActionTrigger, AGlideApproachesTheSpotAndStopsAfterItsTime) {
    Stage s;
    s.action->TeleportPosition = &s.spot->transform();
    s.action->Lerp = true;
    s.w.RunFor(0.1);
    s.action->SetAction();
    s.w.Step();
    const float firstStep = glm::length(s.mother->transform().Position());
    // The share is rate times frame time: 2 × 1/60 of 5 m, about 0.17 m.
    EXPECT_NEAR(firstStep, 5.0f * (2.0f / 60.0f), 1e-3f) << "a frame's share of the way at rate 2";
    s.w.RunFor(1.0);
    const float mid = glm::length(s.mother->transform().Position() - glm::vec3(3, 0, 4));
    EXPECT_GT(mid, 0.1f);
    // Each frame takes 1/30 of the remaining way, so after about 61 frames some 5 × (29/30)^61 =
    // 0.63 m is left, between the bounds of 0.1 m and 1 m.
    EXPECT_LT(mid, 5.0f * 0.2f);
    s.w.RunFor(1.1);
    EXPECT_TRUE(s.action->PositionSet);
    const glm::vec3 stopped = s.mother->transform().Position();
    s.w.RunFor(0.5);
    EXPECT_EQ(s.mother->transform().Position(), stopped) << "the glide ends wherever she is";
    // Steps that take a share of the rest never quite arrive: after some two seconds roughly 0.08
    // m remains.
    EXPECT_GT(glm::length(stopped - glm::vec3(3, 0, 4)), 0.01f);
}

TEST(ActionTrigger, IkFollowsTheActionAndStopRunsItsReaction) {
    Stage s;
    auto& ik = s.mother->AddComponent<Switch>();
    s.action->Ik = &ik;
    s.action->SetAction();
    s.action->StopAction();
    EXPECT_EQ(ik.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.journal, (std::vector<std::string>{"start", "stop"}));
}

TEST(ActionTrigger, SetActionAgainRestartsTheMove) {
    Stage s;
    s.action->TeleportPosition = &s.spot->transform();
    s.action->SetAction();
    // Past the half-second hold, so the first move is over before the second begins.
    s.w.RunFor(0.6);
    ASSERT_TRUE(s.action->PositionSet);
    s.action->SetAction();
    EXPECT_FALSE(s.action->PositionSet);
    // A timer that kept its old value would end the second move almost at once.
    EXPECT_EQ(s.action->timer, 0.0f);
    EXPECT_TRUE(s.action->InUpdateList());
}

// Nothing may keep ticking a move that can no longer happen, nor hold the mother from an
// object the scene switched off.
TEST(ActionTrigger, LeavesTheTickListWhenDeactivatedOrItsSpotIsDestroyed) {
    // One way to break off a running move; Name goes into the failure texts, as all cases share a
    // loop.
    struct Case {
        const char* Name;
        std::function<void(Stage&)> Interrupt;
    };
    const Case cases[] = {
        {"object deactivated", [](Stage& s) { s.action->gameObject().SetActive(false); }},
        {"component disabled", [](Stage& s) { s.action->SetEnabled(false); }},
        {"spot destroyed", [](Stage& s) { s.w.World().Destroy(s.spot); }},
    };
    for (const Case& c : cases) {
        Stage s;
        s.action->TeleportPosition = &s.spot->transform();
        const std::size_t before = s.gm->m_TickUpdate.Count();
        s.action->SetAction();
        s.w.RunFor(0.1);
        ASSERT_EQ(s.gm->m_TickUpdate.Count(), before + 1) << c.Name;
        c.Interrupt(s);
        // Leaves room for an interruption that takes effect on a later frame and not during the
        // call.
        s.w.RunFrames(2);
        EXPECT_FALSE(s.action->InUpdateList()) << c.Name;
        EXPECT_EQ(s.gm->m_TickUpdate.Count(), before) << c.Name;
        // Only about 0.13 s of the half-second hold has passed, and 0.33 s by the check, so a tick
        // still running would pull her back to the spot.
        s.mother->transform().SetPosition({0, 0, 0});
        s.w.RunFor(0.2);
        EXPECT_EQ(s.mother->transform().Position(), glm::vec3(0, 0, 0))
            << c.Name << ": she is no longer held";
    }
    Stage s;
    s.action->TeleportPosition = &s.spot->transform();
    s.action->gameObject().SetActive(false);
    s.action->SetAction();
    EXPECT_FALSE(s.action->InUpdateList()) << "an inactive trigger does not join";
    s.action->gameObject().SetActive(true);
    s.action->SetAction();
    EXPECT_TRUE(s.action->InUpdateList()) << "active again, SetAction starts the move again";
}

// The world holds only the trigger, with no game manager or player to find, so both calls must
// return quietly without firing the start event or logging an error.
TEST(ActionTrigger, WithoutACharacterNothingHappens) {
    testing_support::TestWorld w;
    auto& t = w.Create("Lonely").AddComponent<ActionTrigger>();
    int started = 0;
    t.OnActionStart.AddListener([&] { ++started; });
    t.SetAction();
    t.StopAction();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}
