#pragma once
// Level 6, "Don't wake Grandpa": he shuffles along the living room's south wall with his back
// to the room; she keeps to its north side, fetches the bear from the sofa and gives it to
// the baby in its chair without coming near him.

#include "e2e/HousePlayer.hpp"

namespace house_test::wins {

namespace level6 {

// Through the kitchen door and along the north side of the living room to the sofa, the bear
// picked up and given; `watch` runs after each leg of the walk.
inline void BringTheBear(Player& p, const std::function<void()>& watch) {
    for (const glm::vec2 point :
         std::vector<glm::vec2>{{1.0f, -3.6f}, {-1.0f, -3.6f}, {-1.2f, -2.4f}, {-4.8f, -2.2f}}) {
        ASSERT_TRUE(p.WalkThrough({point}));
        watch();
    }
    p.Face({-6.5f, -2.2f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Bear"));
    watch();
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    watch();
}

} // namespace level6

inline void Level6(Player& p) {
    // He takes a moment to know who to look for; she waits for him as the level opens.
    p.w.RunFor(0.2);
    ASSERT_NO_FATAL_FAILURE(level6::BringTheBear(p, [] {}));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
