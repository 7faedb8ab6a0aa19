#pragma once
// Level 3, "Toy time": the baby asks for the plane, then the train, then the bear; each is
// fetched and given to the baby in its chair.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"

namespace house_test::wins {

namespace level3 {

inline const std::vector<glm::vec2> NurseryToLivingRoom = {{-4.0f, 1.0f}, {-4.0f, -1.0f}, {-4.0f, -2.4f}};

// Each toy gives way to the next request, which comes in once the baby has played.
inline void WaitForTheRequest(Player& p, const std::string& toy) {
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == toy; }, 6.0))
        << "asks for the " << toy << ", asking for " << ItemChecker::currentTask;
}

// The crosshair finds a toy on the low shelf from about two metres away.
inline void GiveThePlane(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-4.0f, -1.2f}, {-4.0f, 1.0f}, {-2.4f, 3.7f}}));
    p.Face({-2.4f, 5.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Plane"));
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    p.GiveToTheBabyInTheChair();
}

inline void GiveTheTrain(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.0f, -2.4f}, {-4.0f, 1.0f}, {-1.6f, 3.7f}}));
    p.Face({-1.6f, 5.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Train"));
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    p.GiveToTheBabyInTheChair();
}

inline void GiveTheBear(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.8f, -2.2f}}));
    p.Face({-6.5f, -2.2f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Bear"));
    p.GiveToTheBabyInTheChair();
}

} // namespace level3

inline void Level3(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level3::GiveThePlane(p));
    ASSERT_NO_FATAL_FAILURE(level3::WaitForTheRequest(p, "train"));
    ASSERT_NO_FATAL_FAILURE(level3::GiveTheTrain(p));
    ASSERT_NO_FATAL_FAILURE(level3::WaitForTheRequest(p, "bear"));
    ASSERT_NO_FATAL_FAILURE(level3::GiveTheBear(p));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
