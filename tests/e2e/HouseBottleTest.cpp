// Fetches the bottle, fills it and gives it to the baby, as a player does.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

// Plays the whole bottle errand in one run: pick up, fill at the milk station, pick up again,
// give, then watch the baby's reaction to its end. The steps build on each other, since the test
// waits for each button to appear before tapping it. Who has the bottle is read from the manager's
// holdingObj flag and from the bottle's parent, which goes from the mother's hands to the baby's
// anchor. The reaction is timed from the moment of the give.
TEST(HouseBottle, FetchFillGiveAndSeeTheBabyClapAndThrowItAway) {
    Player p;
    ASSERT_TRUE(p.Load()) << p.w.Scenes().LastErrors().front();
    auto* manager = PickableObjManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ItemChecker::currentTask, "bottle") << "the scene asks for the bottle at start";
    EXPECT_NE(p.w.World().Find("Baby/Cloud"), nullptr) << "the thought cloud is up";
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    auto* items = bottle->GetComponent<Items>();

    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("PickUpButton"); }, 3.0))
        << "aim at the bottle on the table";
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    EXPECT_TRUE(manager->holdingObj);
    EXPECT_EQ(bottle->transform().Parent(), &p.w.World().Find("Mother/Hands/Bottle")->transform());
    EXPECT_EQ(bottle->Layer(), 9);
    EXPECT_NE(p.Item("MilkStation"), nullptr) << "picking up the bottle shows the stations";

    p.TurnTo(90.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0)) << "walk to the milk station";
    p.Tap("ActionButton");
    EXPECT_TRUE(items->isFull);
    // The tap alone marks the bottle full, but the hands come free later, when the station hands
    // it back; the next pick-up has to wait for that.
    ASSERT_TRUE(p.w.RunUntil([&] { return !manager->holdingObj; }, 6.0))
        << "the station gives the bottle back";

    ASSERT_TRUE(p.LookFor("Bottle")) << "from where the Use button appeared";
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    ASSERT_TRUE(manager->holdingObj) << "the filled bottle is in hand again";

    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    auto* checker = p.Item("Baby")->GetComponent<ItemChecker>();
    auto* babyAnimator = p.w.World().Find("Baby/Model")->GetComponent<Animator>();
    p.Tap("UseButton");
    // Start of both timings below: the clap, due no sooner than 1.4 s, and the throw at 8 s.
    const double given = p.w.Time().TimeSinceStart();
    EXPECT_FALSE(manager->holdingObj);
    EXPECT_EQ(bottle->transform().Parent(), &p.w.World().Find("Baby/Anchors/Bottle")->transform());

    ASSERT_TRUE(
        p.w.RunUntil([&] { return babyAnimator->GetCurrentAnimatorStateInfo(0).IsName("Clap"); }, 3.0))
        << "the baby claps for a full bottle";
    EXPECT_GE(p.w.Time().TimeSinceStart() - given, 1.4);
    ASSERT_TRUE(
        p.w.RunUntil([&] { return babyAnimator->GetCurrentAnimatorStateInfo(0).IsName("None"); }, 4.0))
        << "and stops clapping after a few claps";
    EXPECT_FALSE(babyAnimator->GetBool("Action")) << "back at rest, the action flag is down";
    // Taken while the baby still holds the bottle, as the reference for how far the throw carries
    // it.
    const glm::vec3 held = bottle->transform().Position();
    // Waits on time since the give, because the clap checks above used up a varying part of it.
    // Stopping at 7.9 s and running 0.3 s more puts the throw at 8 s between the two checks.
    p.w.RunUntil([&] { return p.w.Time().TimeSinceStart() - given >= 7.9; }, 10.0);
    EXPECT_EQ(checker->BabyObjects.size(), 1u) << "still held just before 8 s";
    p.w.RunFor(0.3);
    EXPECT_TRUE(checker->BabyObjects.empty()) << "thrown away 8 s after the give";
    p.w.RunFor(0.5);
    EXPECT_GT(glm::distance(bottle->transform().Position(), held), 0.2f) << "and it flew";
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
    EXPECT_FALSE(p.w.Log().ContainsSubstring("ANIMATION:")) << "every state and parameter asked for exists";
}
