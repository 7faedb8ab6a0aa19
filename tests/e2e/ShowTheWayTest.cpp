// "Show the way" in the House's levels, as a player uses it: a tap on the HUD button draws the
// line from the mother to the level's destination, and walking along the line's corners with
// the stick brings her there.

#include "e2e/HousePlayer.hpp"

#include "guidance/PathManager.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

struct Case {
    int Level;
    glm::vec2 Destination; // the level's PathTarget on the floor (x, z)
};

class ShowTheWay : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(ShowTheWay, TheLineLeadsFromHerToTheDestinationAndCanBeWalked) {
    const Case c = GetParam();
    Player p;
    Prefs::Global().SetInt("Activity", c.Level - 1);
    ASSERT_TRUE(p.Load());
    ASSERT_EQ(Nook::ActivityManager::Instance()->currentActivity->gameObject().Name(),
              "Level" + std::to_string(c.Level));
    ASSERT_TRUE(p.Shown("WayButton"));
    PathManager* guide = PathManager::Instance();
    ASSERT_NE(guide, nullptr);

    p.Tap("WayButton");
    ASSERT_NE(guide->pathLine.Get(), nullptr);
    const std::vector<glm::vec3> corners = guide->pathLine->Points;
    ASSERT_GE(corners.size(), 2u);
    EXPECT_EQ(guide->path.Status, NavMeshPathStatus::PathComplete);
    EXPECT_LT(glm::distance(glm::vec2(corners.front().x, corners.front().z), p.At()), 0.3f);
    EXPECT_LT(glm::distance(glm::vec2(corners.back().x, corners.back().z), c.Destination), 0.15f);
    EXPECT_FALSE(guide->canFindPath);
    EXPECT_EQ(guide->pathLine->SharedMaterial().MainTexture != nullptr, true) << "the arrows";

    std::vector<glm::vec2> walk;
    for (std::size_t i = 1; i < corners.size(); ++i)
        walk.push_back({corners[i].x, corners[i].z});
    ASSERT_TRUE(p.WalkThrough(walk)) << "the line goes where she can walk";
    EXPECT_LT(glm::distance(p.At(), c.Destination), 0.4f);
    // Asked again once the line has faded: it starts where she stands now.
    ASSERT_TRUE(p.w.RunUntil([&] { return guide->canFindPath; }, 3.0));
    p.Tap("WayButton");
    ASSERT_NE(guide->pathLine.Get(), nullptr);
    ASSERT_FALSE(guide->pathLine->Points.empty());
    EXPECT_LT(glm::distance(glm::vec2(guide->pathLine->Points.front().x, guide->pathLine->Points.front().z),
                            p.At()),
              0.3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShowTheWay,
                         ::testing::Values(Case{1, {4.0f, -2.5f}}, Case{2, {-5.7f, -3.6f}},
                                           Case{3, {-2.4f, 4.9f}}, Case{4, {-2.3f, -3.6f}},
                                           Case{5, {-5.5f, 1.6f}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.Level); });
