#pragma once
// Level 1, "Hungry baby": the bottle from the kitchen table, filled at the milk station,
// given to the baby in the crib.

#include "e2e/HousePlayer.hpp"

namespace house_test::wins {

namespace level1 {

// Picks up the bottle on the table in front of her start and fills it at the milk station.
inline void FillTheBottle(Player& p) {
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
}

// From the milk station, west to the baby and the bottle given.
inline void GiveTheBottle(Player& p) {
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    p.Tap("UseButton");
}

} // namespace level1

inline void Level1(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level1::FillTheBottle(p));
    ASSERT_NO_FATAL_FAILURE(level1::GiveTheBottle(p));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
