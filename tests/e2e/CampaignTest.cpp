// The game from a fresh install, played as a player plays it: the splash, the menu, the level
// selection with only the first level open, level 1 won, "Next" into level 2, back to the
// menu, and the level selection again with level 2 open; a second run of the game on the
// same settings still has it open. And the whole campaign: every level won in turn, the
// nanny bought with what it paid, and a second run that finds it all kept.

#include "e2e/wins/Campaign.hpp"
#include "e2e/HousePlayer.hpp"

#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;
using house_test::Player;

namespace {

// Level n's button on the level selection: open when its lock is off and it takes taps.
bool LevelOpen(Player& p, int n) {
    const std::string path = "Canvas/Levels/Level" + std::to_string(n);
    GameObject* button = p.Find(path);
    return button && !p.ActiveAt(path + "/Lock") && button->GetComponent<Button>()->Interactable;
}

std::string CashShown(Player& p) {
    return p.Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content;
}

} // namespace

TEST(Campaign, FromAFreshInstallLevelOneIsWonAndLevelTwoStaysOpen) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                       ("babycare-campaign-" + std::to_string(::getpid()) + ".json");
    {
        Player p;
        p.Begin();
        ASSERT_TRUE(p.w.Scenes().LoadScene("Splash"));
        ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 10.0));
        p.w.Step();
        p.TapAt("Canvas/PlayButton");
        ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("LevelSelection"); }, 3.0));
        p.w.Step();
        EXPECT_TRUE(LevelOpen(p, 1));
        for (int n = 2; n <= 10; ++n)
            EXPECT_FALSE(LevelOpen(p, n)) << "level " << n << " is locked on a fresh install";

        p.TapAt("Canvas/Levels/Level1");
        ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("Gameplay"); }, 3.0));
        ASSERT_TRUE(p.Ready());
        EXPECT_TRUE(p.w.Log().Contains("Level1 Activity Start"));

        GameObject* bottle = p.Item("Bottle");
        ASSERT_TRUE(p.PickUpTheBottle());
        p.UseTheStationAndTakeItBack(*bottle);
        p.TurnTo(270.0f);
        ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0))
            << "walk to the baby and aim at it";
        p.Tap("UseButton");
        p.EndsOnTheCompletePanel("X100", 100);
        p.TapAndPlay("MissionCompletePanel/NextButton", 2);

        p.Tap("PauseButton");
        p.TapAt("HUD/PausePanel/MenuButton");
        ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 3.0));
        p.w.Step();
        EXPECT_EQ(p.Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content, "$100")
            << "the reward is in the wallet";
        p.TapAt("Canvas/PlayButton");
        ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("LevelSelection"); }, 3.0));
        p.w.Step();
        EXPECT_TRUE(LevelOpen(p, 2));
        EXPECT_FALSE(LevelOpen(p, 3));
        EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
        std::filesystem::copy_file(Prefs::Global().File(), kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The next run reads the settings the first one wrote.
    Player again;
    again.Begin();
    ASSERT_TRUE(Prefs::Global().Open(kept.string()));
    ASSERT_TRUE(again.w.Scenes().LoadScene("LevelSelection"));
    again.w.Step();
    EXPECT_TRUE(LevelOpen(again, 2));
    EXPECT_FALSE(LevelOpen(again, 3));
    again.TapAt("Canvas/Levels/Level2");
    ASSERT_TRUE(again.w.RunUntil([&] { return again.InScene("Gameplay"); }, 3.0));
    ASSERT_TRUE(again.Ready());
    EXPECT_TRUE(again.w.Log().Contains("Level2 Activity Start"));
    Prefs::Global().Close();
    std::filesystem::remove(kept);
}

// All ten levels in turn from a fresh install, each won through the stick, the look and taps,
// with "Next" from one to the next; then the nanny is bought in the menu with the cash they
// paid. A second run on the same settings finds every level open, the wallet and the nanny.
TEST(Campaign, EveryLevelWonInTurnPaysForTheNannyAndTheNextRunKeepsItAll) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                       ("babycare-whole-campaign-" + std::to_string(::getpid()) + ".json");
    constexpr int NannyPrice = 300;
    int cash = 0;
    {
        Player p;
        // Each level is checked on its complete panel: it ran once, paid its reward, and the
        // wallet holds what the levels so far paid.
        auto won = [&](int n) {
            const std::string level = "Level" + std::to_string(n);
            const int reward = house_test::wins::Level(n).Reward;
            cash += reward;
            EXPECT_EQ(p.w.Log().Count(level + " Activity Start"), 1u);
            EXPECT_EQ(p.w.Log().Count(level + " Activity Failed"), 0u);
            EXPECT_EQ(p.Find("HUD/MissionCompletePanel/RewardText")->GetComponent<Text>()->Content,
                      "X" + std::to_string(reward));
            EXPECT_EQ(Prefs::Global().GetInt("Cash"), cash);
            if (n < 10) {
                EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), n) << "the next level opens";
            }
        };
        p.Begin();
        ASSERT_NO_FATAL_FAILURE(house_test::wins::FromTheSplashToTheLevelSelection(p));
        EXPECT_TRUE(LevelOpen(p, 1));
        EXPECT_FALSE(LevelOpen(p, 2)) << "a fresh install";
        ASSERT_NO_FATAL_FAILURE(house_test::wins::EveryLevel(p, won));
        EXPECT_GE(cash, NannyPrice) << "the campaign pays for the nanny";
        EXPECT_EQ(CashShown(p), "$" + std::to_string(cash));
        ASSERT_TRUE(p.ActiveAt("Stage/Nanny/Lock"));
        ASSERT_NO_FATAL_FAILURE(house_test::wins::BuyTheNanny(p));
        cash -= NannyPrice;
        EXPECT_EQ(Prefs::Global().GetInt("Radod"), 1);
        EXPECT_EQ(Prefs::Global().GetInt("Character"), 1) << "bought, she is the one chosen";
        EXPECT_EQ(Prefs::Global().GetInt("Cash"), cash);
        EXPECT_EQ(CashShown(p), "$" + std::to_string(cash));
        EXPECT_FALSE(p.ActiveAt("Stage/Nanny/Lock"));
        EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
        std::filesystem::copy_file(Prefs::Global().File(), kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Player again;
    again.Begin();
    ASSERT_TRUE(Prefs::Global().Open(kept.string()));
    ASSERT_TRUE(again.w.Scenes().LoadScene("Splash"));
    ASSERT_TRUE(again.w.RunUntil([&] { return again.InScene("MainMenu"); }, 10.0));
    again.w.Step();
    EXPECT_EQ(CashShown(again), "$" + std::to_string(cash));
    EXPECT_FALSE(again.ActiveAt("Stage/Nanny/Lock")) << "the nanny stays bought";
    EXPECT_FALSE(again.ActiveAt("Stage/Nanny/BuyTrigger"));
    EXPECT_EQ(Prefs::Global().GetInt("Character"), 1);
    EXPECT_TRUE(again.ActiveAt("Stage/Rings/Nanny Ring")) << "and still the one chosen";
    again.TapAt("Canvas/PlayButton");
    ASSERT_TRUE(again.w.RunUntil([&] { return again.InScene("LevelSelection"); }, 3.0));
    again.w.Step();
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(LevelOpen(again, n)) << "level " << n;
    Prefs::Global().Close();
    std::filesystem::remove(kept);
}
