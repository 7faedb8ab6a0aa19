#pragma once
// Level 10, "Good night", won as a player wins it: the bottle filled and given, the teddy bear
// from the sofa, the baby carried to the crib, and the ending watched to its end. Starts on the
// level's Gameplay scene once it is ready (Player::Ready()); ends on the mission-complete panel.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "cutscene/TimelineManager.hpp"

#include <gtest/gtest.h>

namespace house_test::wins {

// The first task: the bottle from the kitchen table, filled at the milk station, given to the
// baby in its chair. She starts in the kitchen facing the table.
inline void Level10Feed(Player& p) {
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    ASSERT_TRUE(p.PickUpTheBottle()) << "from (" << p.At().x << ", " << p.At().y << ")";
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "bear"; }, 6.0))
        << "a full bottle done, the baby wants its bear; it wants " << ItemChecker::currentTask;
}

// The second: the bear from the sofa.
inline void Level10Play(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.8f, -2.2f}}));
    p.Face({-6.5f, -2.2f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Bear"));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "sleep"; }, 6.0))
        << "after the bear, bed; it wants " << ItemChecker::currentTask;
}

// The third: the baby from its chair to the crib in the nursery. The ending starts once it
// has settled (five seconds later).
inline void Level10ToBed(Player& p) {
    p.Face({-3.0f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Baby"));
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton")) << "aim at the crib's bed, aiming at '" << p.Label() << "'";
    ASSERT_TRUE(p.w.RunUntil([] { return Nook::TimelineManager::Instance()->IsTimelinePlaying; }, 7.0))
        << "the ending starts once the baby sleeps";
}

// The whole level, the ending watched through.
inline void Level10(Player& p) {
    ASSERT_NO_FATAL_FAILURE(Level10Feed(p));
    ASSERT_NO_FATAL_FAILURE(Level10Play(p));
    ASSERT_NO_FATAL_FAILURE(Level10ToBed(p));
    ASSERT_TRUE(p.w.RunUntil([] { return !Nook::TimelineManager::Instance()->IsTimelinePlaying; }, 14.0))
        << "the ending plays to its end";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionCompletePanel"); }, 2.0));
}

} // namespace house_test::wins
