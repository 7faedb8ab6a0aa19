// The levels whose losses no other test plays, lost as a player loses them: the wrong thing
// given to the baby (it cries and the level fails) or the countdown left to run out. Each
// ends on the mission-failed panel and pays nothing.

#include "e2e/HousePlayer.hpp"
#include "e2e/wins/Level1.hpp"
#include "e2e/wins/Level2.hpp"
#include "e2e/wins/Level5.hpp"

#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

// The bottle straight from the kitchen table, neither washed nor filled, to the baby in its chair.
void GiveTheEmptyBottle(Player& p) {
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
}

struct Loss {
    int Level; // 1-based
    const char* How;
    void (*Play)(Player&);
};

const Loss Losses[] = {
    {1, "the empty bottle", GiveTheEmptyBottle},
    {3, "the countdown", [](Player& p) { p.w.RunFor(121.0); }},
    {4, "the pacifier to the sleepy baby",
     [](Player& p) {
         ASSERT_NO_FATAL_FAILURE(house_test::wins::level2::PickUpThePacifier(p));
         ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
     }},
    {5, "the empty bottle once the baby sits",
     [](Player& p) {
         ASSERT_NO_FATAL_FAILURE(house_test::wins::level5::SeatTheBaby(p));
         ASSERT_TRUE(p.WalkThrough({{1.0f, -3.6f}, {4.0f, -4.8f}, {4.0f, -4.0f}}));
         p.TurnTo(0.0f);
         ASSERT_NO_FATAL_FAILURE(GiveTheEmptyBottle(p));
     }},
};

} // namespace

TEST(LevelLosses, EachLevelIsLostOnTheFailedPanelWithNothingPaid) {
    for (const Loss& loss : Losses) {
        SCOPED_TRACE("level " + std::to_string(loss.Level) + ", lost to " + loss.How);
        Player p;
        Prefs::Global().SetInt("Activity", loss.Level - 1);
        ASSERT_TRUE(p.Load());
        const std::string name = "Level" + std::to_string(loss.Level);
        ASSERT_TRUE(p.w.Log().Contains(name + " Activity Start"));
        ASSERT_NO_FATAL_FAILURE(loss.Play(p));
        ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 10.0));
        EXPECT_TRUE(p.w.Log().Contains(name + " Activity Failed"));
        EXPECT_FALSE(p.w.Log().Contains(name + " Activity Completed"));
        EXPECT_FALSE(p.ActiveAt("HUD/MissionCompletePanel"));
        EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";
    }
}
