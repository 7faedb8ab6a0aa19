#pragma once
// Level 5, "Lunch in the chair": the baby from the crib into its chair, then the bottle from
// the kitchen, filled and given.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"

namespace house_test::wins {

namespace level5 {

inline const std::vector<glm::vec2> NurseryToLivingRoom = {{-4.0f, 1.0f}, {-4.0f, -1.0f}, {-4.0f, -2.4f}};

inline void SeatTheBaby(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-4.0f, 1.6f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Baby"));
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    // The low seat comes under the crosshair, which looks past her shoulder, from two metres;
    // a little north of the chair's line, so the view behind her stays clear of the south wall.
    ASSERT_TRUE(p.WalkThrough({{-0.8f, -2.4f}, {-0.8f, -3.6f}}));
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.AimAndTap("chair", "UseButton"))
        << "aim at the chair's seat, aiming at '" << p.Label() << "'";
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "bottle"; }, 3.0)) << "the baby sits";
}

inline void FeedTheBaby(Player& p) {
    // Into the kitchen and round to come up to the table from the south, as at level 1's start.
    ASSERT_TRUE(p.WalkThrough({{1.0f, -3.6f}, {4.0f, -4.8f}, {4.0f, -4.0f}}));
    p.TurnTo(0.0f);
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NE(bottle, nullptr);
    ASSERT_TRUE(p.PickUpTheBottle()) << "from (" << p.At().x << ", " << p.At().y << ")";
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    p.GiveToTheBabyInTheChair();
}

} // namespace level5

inline void Level5(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level5::SeatTheBaby(p));
    ASSERT_NO_FATAL_FAILURE(level5::FeedTheBaby(p));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
