// The House played the way a careless or curious player plays it: stations used twice or
// with the wrong thing, the countdown cut close, levels left and played again. Each case
// ends on something a player would see go wrong.

#include "e2e/HousePlayer.hpp"
#include "e2e/LevelPlayer.hpp"
#include "e2e/wins/Level10.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "level/Timer.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;
using namespace house_test::routes;

namespace {

const std::vector<glm::vec2> KitchenDoorToLivingRoom = {
    {1.0f, -3.6f}, {-1.0f, -3.6f}, {-2.0f, -2.4f}, {-4.2f, -2.4f}, {-4.2f, -3.6f}};

// A level player with what these tests also ask of it.
struct Level : house_test::Level {
    using house_test::Level::Level;
    // Whether `item` is in her hands: held under one of her containers, moving with her.
    bool InHands(GameObject& item) {
        return hands->holdingObj && !hands->PickedItems.empty() && hands->PickedItems.front() == &item &&
               item.transform().Parent() != nullptr;
    }
    // Level 2 up to the washed pacifier back in her hands at the sink.
    void WashThePacifier() {
        GameObject* pacifier = Item("Pacifier");
        ASSERT_NE(pacifier, nullptr);
        ASSERT_TRUE(WalkThrough(KitchenDoorToLivingRoom));
        Face({-6.6f, -3.6f});
        ASSERT_NO_FATAL_FAILURE(PickUp("Pacifier"));
        ASSERT_TRUE(WalkThrough(LivingRoomToBathroom));
        ASSERT_NO_FATAL_FAILURE(UseTheStationAndTakeItBack(*pacifier));
        ASSERT_TRUE(pacifier->GetComponent<Items>()->isWashed);
    }
};

} // namespace

// Back at the sink with the pacifier she has just washed, she taps the station's button
// again: the sink has nothing to do, says so, and the pacifier stays in her hands, where it
// can still be given.
TEST(CarelessPlayer, AStationTappedAgainWithAnItemItHasDoneKeepsItInHerHands) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(p.WashThePacifier());
    GameObject* pacifier = p.Item("Pacifier");
    if (!pacifier) pacifier = p.hands->PickedItems.front().Get();
    ASSERT_TRUE(p.InHands(*pacifier));
    p.TurnTo(90.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0)) << "walk into the station";
    p.Tap("ActionButton");
    p.w.RunFor(1.0);
    EXPECT_TRUE(p.InHands(*pacifier)) << "the pacifier is left hanging at the sink";
    ASSERT_TRUE(p.WalkThrough(BathroomToLivingRoom));
    EXPECT_TRUE(p.InHands(*pacifier)) << "she walks away without it";
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_FALSE(p.Failed());
}

// The washed pacifier given with two seconds left: the countdown runs out while the baby
// makes up its mind. The level is lost, and stays lost: no win, no reward, no unlock after.
TEST(CarelessPlayer, TheCountdownRunningOutDuringTheVerdictLosesTheLevelOnce) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(p.WashThePacifier());
    ASSERT_TRUE(p.WalkThrough(BathroomToLivingRoom));
    ASSERT_TRUE(p.WalkThrough({{p.At().x, -2.4f}, {-1.2f, -2.4f}, {-1.2f, -3.6f}, {-1.9f, -3.6f}}));
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.LookFor("Baby", "UseButton"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Countdown() == "00:02"; }, 90.0)) << p.Countdown();
    ASSERT_TRUE(p.Shown("UseButton") && p.Label() == "Baby") << "the aim has slid to '" << p.Label() << "'";
    p.Tap("UseButton");
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 4.0));
    p.w.RunFor(12.0);
    EXPECT_FALSE(p.Completed());
    EXPECT_TRUE(p.ActiveAt("HUD/MissionFailedPanel"));
    EXPECT_FALSE(p.ActiveAt("HUD/MissionCompletePanel"));
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), 0) << "nor opens the next one";
    EXPECT_EQ(p.w.Log().Count("Level2 Activity Failed"), 1u);
}

// Level 4 won and Next tapped: level 5 opens with the baby in the crib and asks for it to be
// carried to its chair. Picked up and laid back in the crib, it is where it started, and no
// task is done; what level 4 asked for is not asked any more.
TEST(CarelessPlayer, TheBabyLaidBackInTheCribOnTheLevelAfterTheNapCountsForNothing) {
    Level p(4);
    ASSERT_TRUE(p.Started());
    p.Face({-3.0f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Baby"));
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionCompletePanel"); }, 8.0));
    p.TapAndPlay("MissionCompletePanel/NextButton", 5);
    p.number = 5;
    EXPECT_NE(ItemChecker::currentTask, "sleep") << "level 4's nap is not asked for again";

    ASSERT_TRUE(p.WalkThrough({{-4.0f, 1.6f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Baby"));
    p.w.RunFor(0.5);
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton")) << "aiming at '" << p.Label() << "'";
    p.w.RunFor(8.0);
    EXPECT_EQ(p.Tasks().TaskCompleted, 0) << "nothing was done";
    EXPECT_EQ(p.TextAt("HUD/TaskPanel/TaskText"),
              "Lunch time: carry the baby from the crib to its chair in the living room");
    EXPECT_FALSE(p.Failed());
}

// Laid in the crib for its nap, the baby is left to sleep: the crosshair passes over it, so
// it cannot be carried off again before the level ends (the last level's ending would show
// an empty crib).
TEST(CarelessPlayer, TheBabyPutToBedForItsNapCannotBePickedUpAgain) {
    Level p(4);
    ASSERT_TRUE(p.Started());
    GameObject* baby = p.Item("Baby");
    p.Face({-3.0f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Baby"));
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton"));
    p.w.RunFor(0.3);
    EXPECT_FALSE(p.LookFor("Baby")) << "the sleeping baby is offered to be picked up";
    if (p.Shown("PickUpButton")) p.Tap("PickUpButton");
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 8.0));
    EXPECT_FALSE(p.hands->holdingObj);
    EXPECT_LT(glm::distance(baby->transform().Position(), p.Find("Crib/CribAnchor")->transform().Position()),
              0.05f)
        << "the baby sleeps in the crib";
}

// The plane given and taken straight back off the baby: the baby still counts it, and the
// plane stays in her hands afterwards, where the baby would otherwise toss it out of them.
TEST(CarelessPlayer, AToyTakenBackOffTheBabyStaysInHerHands) {
    Level p(3);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WalkThrough({{-4.0f, -1.2f}, {-4.0f, 1.0f}, {-2.4f, 3.7f}}));
    p.Face({-2.4f, 5.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Plane"));
    GameObject* plane = p.hands->PickedItems.front().Get();
    ASSERT_TRUE(p.WalkThrough({{-4.0f, 1.0f}, {-4.0f, -1.0f}, {-4.0f, -2.4f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.AimAndTap("Plane", "PickUpButton")) << "aiming at '" << p.Label() << "'";
    ASSERT_TRUE(p.w.RunUntil([] { return ItemChecker::currentTask == "train"; }, 6.0));
    p.w.RunFor(8.0);
    EXPECT_TRUE(p.InHands(*plane)) << "the plane was tossed out of her hands";
    EXPECT_FALSE(p.Failed());
}

// What the baby is done with it tosses aside, to land in the room where a player can go and
// pick it up again (light as the toys are, it flew over the walls and out of the house).
TEST(CarelessPlayer, ATossedItemLandsNearTheBabyInsideTheHouse) {
    Level p(10);
    ASSERT_TRUE(p.Started());
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Feed(p));
    ASSERT_TRUE(p.w.RunUntil([&] { return bottle->transform().Parent() == nullptr; }, 8.0)) << "tossed";
    p.w.RunFor(4.0);
    const glm::vec3 at = bottle->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(-3.0f, -3.6f)), 3.0f)
        << "landed at (" << at.x << ", " << at.y << ", " << at.z << ")";
    EXPECT_GT(at.y, -0.05f) << "on the floor, not under it";
    EXPECT_LT(at.y, 1.0f) << "at rest";
    EXPECT_TRUE(p.Item("Bottle")) << "a thing lying in the house";
}

// Level 9 lost and restarted from its failed panel, then played again in the same run: it
// starts as it did the first time (the bottle asked for under its arrow, Grandpa about, the
// countdown from the top, the baby in its chair), and the first task goes through.
TEST(CarelessPlayer, Level9RestartedAfterALossPlaysAsAfresh) {
    Level p(9);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 10.0));
    p.w.RunFor(1.0);
    ASSERT_NO_FATAL_FAILURE(p.TapAndPlay("MissionFailedPanel/RestartButton", 9));
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    EXPECT_TRUE(p.ActiveAt("Guide/Marker Bottle"));
    EXPECT_TRUE(p.ActiveAt("Activities/Level9/Grandpa"));
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
    EXPECT_FALSE(p.ActiveAt("HUD/MissionFailedPanel"));
    EXPECT_EQ(p.Countdown().substr(0, 3), "02:") << p.Countdown();
    GameObject* baby = p.Item("Baby");
    ASSERT_NE(baby, nullptr);
    EXPECT_LT(
        glm::distance(baby->transform().Position(), p.Find("Baby Chair/ChairAnchor")->transform().Position()),
        0.05f);
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    EXPECT_FALSE(bottle->GetComponent<Items>()->isFull);
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([] { return ItemChecker::currentTask == "pacifier"; }, 6.0))
        << ItemChecker::currentTask;
    EXPECT_EQ(p.w.Log().Count("Level9 Activity Failed"), 1u) << "the first attempt only";
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}
