// Level 10, "Good night", the campaign's last level, played as a player plays it: feed, play
// and bed in turn, then the ending with its subtitles, watched or skipped; a wrong item on the
// way fails it; and after it the level-end buttons go on to a random level.

#include "e2e/wins/Level10.hpp"
#include "e2e/HousePlayer.hpp"
#include "e2e/LevelPlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "cutscene/TimelineManager.hpp"
#include "guidance/PathManager.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/ui/Text.hpp"
#include "player/CameraManager.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using house_test::Player;

namespace {

using house_test::Level;

struct GoodNight : Level {
    GoodNight() : Level(10) {}
    PlayableDirector& Ending() {
        return *Find("Activities/Level10/Ending")->GetComponent<PlayableDirector>();
    }
    bool InCutscene() { return Nook::TimelineManager::Instance()->IsTimelinePlaying; }
    std::string Subtitle() {
        GameObject* o = Find("HUD/CutsceneCanvas/Frame/SubtitlePanel/Subtitle");
        return o && o->ActiveInHierarchy() ? o->GetComponent<Text>()->Content : std::string();
    }
    std::string LiveShot() {
        VirtualCamera* live = Nook::CameraManager::Instance()->CameraBrain->ActiveVirtualCamera();
        return live ? live->gameObject().Name() : std::string();
    }
    std::string TaskText() { return Find("HUD/TaskPanel/TaskText")->GetComponent<Text>()->Content; }
    // Taps "Show the way" and says where its line ends on the floor (x, z).
    glm::vec2 TheWayLeadsTo() {
        PathManager* guide = PathManager::Instance();
        EXPECT_TRUE(w.RunUntil([&] { return guide->canFindPath; }, 4.0)) << "the last line has faded";
        Tap("WayButton");
        if (!guide->pathLine || guide->pathLine->Points.size() < 2) return glm::vec2(1e9f);
        const glm::vec3 end = guide->pathLine->Points.back();
        return {end.x, end.z};
    }
    // The won level's panel: its reward in the wallet, the campaign's last line over it, and
    // Random where Next stood.
    void ExpectTheLastCompletePanel() {
        ASSERT_NO_FATAL_FAILURE(EndsOnTheCompletePanel("X200", 200));
        EXPECT_EQ(w.Log().Count("Level10 Activity Completed"), 1u);
        EXPECT_FALSE(Failed());
        EXPECT_EQ(Tasks().TaskCompleted, 3);
        EXPECT_TRUE(ActiveAt("Activities/Level10/Finale/Line")) << "the campaign is over";
        EXPECT_FALSE(ActiveAt("HUD/MissionCompletePanel/NextButton"));
        EXPECT_TRUE(ActiveAt("HUD/MissionCompletePanel/RandomButton"));
    }
    // Taps a level-end button and waits for whichever level it starts; returns that level
    // (1-based), 0 when none starts.
    int TapAndPlayAny(const std::string& button) {
        auto starts = [&] {
            std::size_t n = 0;
            for (int level = 1; level <= 10; ++level)
                n += w.Log().Count("Level" + std::to_string(level) + " Activity Start");
            return n;
        };
        const std::size_t before = starts();
        Tap(button);
        EXPECT_TRUE(ActiveAt("HUD/Loading")) << "the loading screen shows at once";
        if (!w.RunUntil([&] { return starts() > before; }, 8.0) || !Ready()) return 0;
        auto* current = Nook::ActivityManager::Instance()->currentActivity.Get();
        return current ? std::stoi(current->gameObject().Name().substr(5)) : 0;
    }
};

} // namespace

TEST(Level10, FeedPlayAndBedThenTheEndingWatchedToTheCompletePanel) {
    GoodNight p;
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    EXPECT_EQ(p.Find("HUD/LevelCaption/LevelText")->GetComponent<Text>()->Content, "Level 10");
    EXPECT_FALSE(p.ActiveAt("Countdown/TimerPanel")) << "no hurry at bedtime";
    // "Show the way" leads to each task's place in turn.
    EXPECT_LT(glm::distance(p.TheWayLeadsTo(), {4.0f, -2.5f}), 0.15f) << "the bottle on the kitchen table";
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Feed(p));
    EXPECT_NE(p.TaskText().find("teddy bear"), std::string::npos) << p.TaskText();
    EXPECT_LT(glm::distance(p.TheWayLeadsTo(), {-5.6f, -2.2f}), 0.15f) << "the bear on the sofa";
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Play(p));
    EXPECT_NE(p.TaskText().find("crib"), std::string::npos) << p.TaskText();
    EXPECT_LT(glm::distance(p.TheWayLeadsTo(), {-5.5f, 1.6f}), 0.15f) << "the crib";
    EXPECT_EQ(p.Tasks().TaskCompleted, 2);
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10ToBed(p));

    // Each line in its turn over its own shot, the player's mother hidden, no controls.
    EXPECT_FALSE(p.Completed()) << "the level waits for the ending";
    EXPECT_EQ(p.Find("Mother"), nullptr);
    EXPECT_TRUE(p.Shown(Player::SkipButton));
    EXPECT_FALSE(p.ActiveAt("Baby/Cloud")) << "the sleeping baby asks for nothing";
    struct Beat {
        double At;
        const char* Line;
        const char* Shot;
    };
    const Beat beats[] = {{2.0, "Shh... sleep tight, little one.", "Crib"},
                          {4.1, "", "Leaving"},
                          {6.0, "Fed, played with and tucked in. What a day we had!", "Leaving"},
                          {10.0, "Good night, sweetheart. Sweet dreams.", "Nursery"}};
    for (const Beat& b : beats) {
        ASSERT_TRUE(p.w.RunUntil([&] { return p.Ending().Time() >= b.At; }, 12.0)) << b.At;
        EXPECT_EQ(p.Subtitle(), b.Line) << "at " << b.At << " s";
        EXPECT_EQ(p.LiveShot(), b.Shot) << "at " << b.At << " s";
    }
    EXPECT_FALSE(p.Completed());
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.InCutscene(); }, 3.0)) << "the ending ends by itself";
    EXPECT_TRUE(p.ActiveAt("HUD/MissionCompletePanel")) << "its end wins the level";
    EXPECT_NE(p.Find("Mother"), nullptr) << "the mother is back";
    EXPECT_EQ(p.Subtitle(), "");
    ASSERT_NO_FATAL_FAILURE(p.ExpectTheLastCompletePanel());
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);

    // After the last level, a random one.
    const int next = p.TapAndPlayAny("MissionCompletePanel/RandomButton");
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 10);
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), next - 1);
}

// The reusable win, with a tap on Skip a second into the ending: it ends a tenth of a second
// later with the same effects, and Skip on the panel goes on to a random level as well.
TEST(Level10, TheEndingSkippedStillWinsAndSkipOnThePanelPlaysARandomLevel) {
    GoodNight p;
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Feed(p));
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Play(p));
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10ToBed(p));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Ending().Time() >= 1.0; }, 2.0));
    p.Tap(Player::SkipButton);
    EXPECT_NEAR(p.Ending().Time(), p.Ending().Duration() - 0.1, 0.05);
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.InCutscene(); }, 0.3));
    ASSERT_NO_FATAL_FAILURE(p.ExpectTheLastCompletePanel());

    const int next = p.TapAndPlayAny("MissionCompletePanel/SkipButton");
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 10);
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), next - 1);
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), 0)
        << "Skip from a level not the highest unlocks nothing";
}

// The pacifier when the baby wants its bear: it cries and the level fails, whatever was done
// before; Skip on the failed panel goes on to a random level.
TEST(Level10, AWrongItemAfterTheBottleMakesTheBabyCryAndFailsTheLevel) {
    GoodNight p;
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(house_test::wins::Level10Feed(p));
    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-5.0f, -2.4f}, {-5.0f, -3.6f}}));
    p.Face({-6.6f, -3.6f});
    ASSERT_NO_FATAL_FAILURE(p.PickUp("Pacifier"));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 6.0));
    EXPECT_FALSE(p.Completed());
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    EXPECT_FALSE(p.InCutscene()) << "no ending for a lost level";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 8.0));
    EXPECT_FALSE(p.ActiveAt("Activities/Level10/Finale")) << "the campaign is not over";
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";

    const int next = p.TapAndPlayAny("MissionFailedPanel/SkipButton");
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 10);
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), next - 1);
}
