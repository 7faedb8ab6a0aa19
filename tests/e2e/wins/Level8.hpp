#pragma once
// Level 8, "Bath time", won as a player wins it: the pacifier from the sofa washed at the
// bathroom sink and given, then the bottle from the kitchen table washed, filled and given.
// Precondition: level 8's play scene is loaded and Ready (the opening talk read through).
// Postcondition: the mission-complete panel is shown.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"

#include <gtest/gtest.h>

namespace house_test::wins {

namespace level8 {

// From the start beside the baby's chair, round the chair to the sofa, to the sink and back.
inline void WashAndGiveThePacifier(Player& p) {
    GameObject* pacifier = p.Item("Pacifier");
    ASSERT_NE(pacifier, nullptr);
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.8f, -2.4f}, {-4.8f, -3.6f}}));
    p.Face({-6.6f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Pacifier"));
    ASSERT_TRUE(p.WalkThrough(routes::LivingRoomToBathroom));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*pacifier));
    ASSERT_TRUE(pacifier->GetComponent<Items>()->isWashed);
    ASSERT_TRUE(p.WalkThrough(routes::BathroomToLivingRoom));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    // The baby claps and moves on to the bottle.
    ASSERT_TRUE(p.w.RunUntil([] { return ItemChecker::currentTask != "pacifier"; }, 6.0));
}

// From the baby's chair round to the kitchen table's south side, as at level 1's start.
inline void FetchTheBottle(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-1.0f, -3.6f}, {1.0f, -3.6f}, {4.0f, -4.8f}, {4.0f, -4.0f}}));
    p.TurnTo(0.0f);
    ASSERT_TRUE(p.PickUpTheBottle()) << "from (" << p.At().x << ", " << p.At().y << ")";
}

// From the bathroom sink back to the kitchen, just west of the milk station.
inline const std::vector<glm::vec2> BathroomToMilkStation = {
    {4.0f, 0.9f}, {4.0f, -0.6f}, {5.3f, -1.0f}, {5.3f, -2.2f}, {4.2f, -3.6f}};
inline const std::vector<glm::vec2> MilkStationToBaby = {{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}};

inline void WashFillAndGiveTheBottle(Player& p) {
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    ASSERT_NO_FATAL_FAILURE(FetchTheBottle(p));
    ASSERT_TRUE(p.WalkThrough(routes::KitchenToBathroom));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(p.WalkThrough(BathroomToMilkStation));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(bottle->GetComponent<Items>()->isWashed && bottle->GetComponent<Items>()->isFull);
    EXPECT_EQ(ItemChecker::currentTask, "bottle") << "clean and full, the bottle is wanted";
    ASSERT_TRUE(p.WalkThrough(MilkStationToBaby));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
}

} // namespace level8

inline void Level8(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level8::WashAndGiveThePacifier(p));
    EXPECT_EQ(ItemChecker::currentTask, "clean bottle") << "the dirty, empty bottle is not wanted yet";
    ASSERT_NO_FATAL_FAILURE(level8::WashFillAndGiveTheBottle(p));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionCompletePanel"); }, 8.0));
}

} // namespace house_test::wins
