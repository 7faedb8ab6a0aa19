#pragma once
// Level 2, "Clean pacifier": the pacifier from the living-room floor, washed at the bathroom
// sink and given to the baby in its chair.

#include "e2e/HousePlayer.hpp"

namespace house_test::wins {

namespace level2 {

inline const std::vector<glm::vec2> KitchenDoorToLivingRoom = {
    {1.0f, -3.6f}, {-1.0f, -3.6f}, {-2.0f, -2.4f}, {-4.2f, -2.4f}, {-4.2f, -3.6f}};

// From her start in the kitchen to the pacifier on the living-room floor, picked up.
inline void PickUpThePacifier(Player& p) {
    ASSERT_TRUE(p.WalkThrough(KitchenDoorToLivingRoom));
    p.Face({-6.6f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Pacifier"));
}

// To the bathroom sink with the pacifier in hand, washed and taken back.
inline void WashThePacifier(Player& p, GameObject& pacifier) {
    ASSERT_TRUE(p.WalkThrough(routes::LivingRoomToBathroom));
    p.UseTheStationAndTakeItBack(pacifier);
}

inline void GiveThePacifier(Player& p) {
    ASSERT_TRUE(p.WalkThrough(routes::BathroomToLivingRoom));
    p.GiveToTheBabyInTheChair();
}

} // namespace level2

inline void Level2(Player& p) {
    GameObject* pacifier = p.Item("Pacifier");
    ASSERT_NE(pacifier, nullptr);
    ASSERT_NO_FATAL_FAILURE(level2::PickUpThePacifier(p));
    ASSERT_NO_FATAL_FAILURE(level2::WashThePacifier(p, *pacifier));
    ASSERT_NO_FATAL_FAILURE(level2::GiveThePacifier(p));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
