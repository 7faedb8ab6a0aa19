#pragma once
// Level 9, "Busy morning", won as a player wins it: the bottle filled in the kitchen, the
// pacifier taken from the sofa by Grandpa's side without coming near his back or into his
// sight, washed in the bathroom, then the train from the nursery shelf, each given in turn.
// Precondition: level 9's play scene is loaded and Ready. Postcondition: the mission-complete
// panel is shown.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"

#include <gtest/gtest.h>

namespace house_test::wins {

namespace level9 {

inline bool Wants(Player& p, const std::string& item_id, const std::string& marker) {
    return p.w.RunUntil([&] { return ItemChecker::currentTask == item_id; }, 6.0) &&
           p.ActiveAt("Guide/Marker " + marker);
}

} // namespace level9

inline void Level9(Player& p) {
    GameObject* bottle = p.Item("Bottle");
    GameObject* pacifier = p.Item("Pacifier");
    ASSERT_TRUE(bottle && pacifier);
    ASSERT_TRUE(level9::Wants(p, "bottle", "Bottle"));
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());

    ASSERT_TRUE(level9::Wants(p, "pacifier", "Pacifier")) << ItemChecker::currentTask;
    // Along the north side of the living room and up to the sofa from the north, out of the
    // way he looks when he shuffles east.
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-5.6f, -2.2f}}));
    p.Face({-6.6f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Pacifier"));
    ASSERT_TRUE(p.WalkThrough({{-4.2f, -2.4f}}));
    ASSERT_TRUE(p.WalkThrough(routes::LivingRoomToBathroom));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*pacifier));
    ASSERT_TRUE(p.WalkThrough({{4.0f, 0.9f}, {4.0f, -0.8f}, {2.4f, -1.0f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());

    ASSERT_TRUE(level9::Wants(p, "train", "Train")) << ItemChecker::currentTask;
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.0f, -2.4f}, {-4.0f, 1.0f}, {-1.6f, 3.7f}}));
    p.Face({-1.6f, 5.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Train"));
    ASSERT_TRUE(p.WalkThrough({{-4.0f, 1.0f}, {-4.0f, -1.0f}, {-4.0f, -2.4f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionCompletePanel"); }, 8.0));
}

} // namespace house_test::wins
