#pragma once
// Level 4, "Nap time": the sleepy baby picked up from its chair, carried to the nursery and
// put to bed in the crib.

#include "e2e/HousePlayer.hpp"

namespace house_test::wins {

namespace level4 {

inline void PickUpTheBaby(Player& p) {
    p.Face({-3.0f, -3.6f});
    p.PickUp("Baby");
}

inline void PutTheBabyToBed(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton")) << "aim at the crib's bed, aiming at '" << p.Label() << "'";
}

} // namespace level4

inline void Level4(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level4::PickUpTheBaby(p));
    ASSERT_NO_FATAL_FAILURE(level4::PutTheBabyToBed(p));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
