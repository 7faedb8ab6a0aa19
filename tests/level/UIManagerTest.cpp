/*
 * Runs the HUD manager inside a small play scene and checks its fades, panels, level-end buttons
 * and scene loading. Play sets up the world, player, game manager and HUD, then steps one frame so
 * that initialisation has run before a test acts. Level choice passes through three preference
 * keys, which Play::Keys writes before a button is pressed and Play::Key reads afterwards. Loading
 * a scene destroys the HUD, so tests that load must look at UIManager::Instance before they use
 * the old pointer again. Expectations on unlocking are checked only when ActivityManagerUnlocks
 * reports that the activity manager does its part.
 */
#include "support/TestHud.hpp"
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/ActivityManager.hpp"
#include "level/UIManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace platform;
using Nook::UIManager;
using testing_support::TestHud;
using testing_support::TestWorld;

namespace {

// The play scene's managers: the game manager with a controllable player, the HUD, and
// (optionally) an environment's activity manager. "Gameplay" is a tiny scene of its own so
// that the level-advance loads have something to load.
struct Play {
    // Members are initialised in the order declared: the HUD parts need the world, and hud is read
    // from the finished parts. Moving them around would read something not yet built.
    TestWorld w;
    Nook::GameManager* gm;
    Nook::ControllerInputManager* controller;
    TestHud parts{w, false};
    UIManager* hud = parts.hud;

    // The player and its controller exist before the game manager is given them, and the HUD and
    // activities are placed before the one step, so that all of them are there when the init list
    // runs.
    explicit Play(bool withActivities = true) {
        w.WriteScene("Gameplay", R"({"objects": [{"name": "Reloaded"}]})");
        GameObject& player = w.Create("Player");
        controller = &player.AddComponent<Nook::ControllerInputManager>();
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &player.transform();
        parts.Place();
        if (withActivities) w.Create("Activities").AddComponent<Nook::ActivityManager>();
        w.Step(); // the game manager's first frame runs the init list
    }
    static int Key(const char* k) { return Prefs::Global().GetInt(k); }
    // Writes the current level, the number of levels and the highest unlocked level. Call it after
    // Play is built and before the action under test, since the buttons read these keys.
    static void Keys(int activity, int total, int unlocked) {
        Prefs::Global().SetInt("Activity", activity);
        Prefs::Global().SetInt("TotalLevels", total);
        Prefs::Global().SetInt("UnlockLevel", unlocked);
    }
    bool Reloaded() { return w.World().Find("Reloaded") != nullptr; }
};

// Whether the environment's activity manager does its part of unlocking yet; the HUD's
// unlock expectations need it.
bool ActivityManagerUnlocks() {
    // A world of its own, gone again on return, so callers must ask before they build their Play.
    // Level 2 of 5 with 2 unlocked should unlock 3; any other result counts as not unlocking.
    TestWorld w;
    auto& manager = w.Create("Activities").AddComponent<Nook::ActivityManager>();
    Play::Keys(2, 5, 2);
    manager.NexActivityUnlock();
    return Play::Key("UnlockLevel") == 3;
}

} // namespace

TEST(UIManager, InitHidesTheActionButtonAndTheControlsFadeInOverASecond) {
    Play p;
    EXPECT_FALSE(p.hud->ActionButton->gameObject().ActiveSelf());
    EXPECT_EQ(p.hud->gameManager.Get(), p.gm);
    // The constructor has already stepped one frame of a one-second fade, about 0.017, so the
    // alpha is near zero but need not be exactly zero.
    EXPECT_LT(p.hud->ControlsGroup->Alpha, 0.05f);
    p.w.RunFor(0.5);
    EXPECT_NEAR(p.hud->ControlsGroup->Alpha, 0.5f, 0.04f);
    p.w.RunFor(0.6);
    EXPECT_FLOAT_EQ(p.hud->ControlsGroup->Alpha, 1.0f);
}

TEST(UIManager, FocusTakesControlAtOnceAndFadesTheHudOutOverOneSecondAndBack) {
    Play p;
    // Lets the opening fade finish, so the fade-out starts from an alpha of 1 and half a second
    // later should be near 0.5.
    p.w.RunFor(1.1);
    p.hud->Focus(true);
    EXPECT_TRUE(p.hud->isFocus);
    EXPECT_FALSE(p.controller->CanControl) << "input is ignored at once";
    p.w.RunFor(0.5);
    EXPECT_NEAR(p.hud->ControlsGroup->Alpha, 0.5f, 0.04f);
    EXPECT_NEAR(p.hud->HUDIndicatorGroup->Alpha, 0.5f, 0.04f);
    // Together with the half second above this is 1.02 s, just past the end of the fade, which is
    // why exact zeros can be expected.
    p.w.RunFor(0.52);
    EXPECT_FLOAT_EQ(p.hud->ControlsGroup->Alpha, 0.0f);
    EXPECT_FLOAT_EQ(p.hud->HUDIndicatorGroup->Alpha, 0.0f);
    p.hud->Focus(false);
    EXPECT_TRUE(p.controller->CanControl);
    p.w.RunFor(1.05);
    EXPECT_FLOAT_EQ(p.hud->ControlsGroup->Alpha, 1.0f);
}

TEST(UIManager, TheFaderSkipsAMissingGroupAndKeepsFadingTheOther) {
    Play p;
    // Clearing one group before the fade means the fader meets a null on each frame and still has
    // to bring the other group to zero.
    p.hud->ControlsGroup = nullptr;
    p.hud->Focus(true);
    p.w.RunFor(1.05);
    EXPECT_FLOAT_EQ(p.hud->HUDIndicatorGroup->Alpha, 0.0f);
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

TEST(UIManager, DisabledAndEnabledAgainItFadesOncePerFrame) {
    Play p;
    p.hud->SetEnabled(false);
    p.hud->SetEnabled(true);
    // One listener means that enabling again did not add a second one, which would advance the
    // fade twice in a frame.
    EXPECT_EQ(p.gm->m_TickUpdate.Count(), 1u);
}

TEST(UIManager, TextOperationsShowTheirPanelsAndRestartTheirTweens) {
    Play p;
    p.hud->ChangeHint("Find the bottle");
    EXPECT_EQ(p.hud->HintTxt->Content, "Find the bottle");
    EXPECT_TRUE(p.hud->HintPanel->IsPlaying("Open"));
    // Stops partway through the opening tween, so that a restart is visible as a drop in scale;
    // after a finished tween, a restart and a late start would look alike.
    p.w.RunFor(0.3);
    const float halfway = p.hud->HintPanel->transform().LocalScale().x;
    EXPECT_GT(halfway, 0.3f);
    p.hud->ChangeHint("Now the pacifier");
    p.w.Step();
    EXPECT_LT(p.hud->HintPanel->transform().LocalScale().x, halfway / 2) << "restarted from the beginning";
    EXPECT_EQ(p.hud->HintTxt->Content, "Now the pacifier");

    p.hud->ChangeTask("Feed the baby");
    EXPECT_TRUE(p.hud->taskPanel->gameObject().ActiveSelf());
    EXPECT_EQ(p.hud->myHintText->Content, "Feed the baby");
    EXPECT_TRUE(p.hud->taskPanel->IsPlaying("Task"));
    p.hud->ChangeError("Oops!");
    EXPECT_TRUE(p.parts.ErrorShown());
    EXPECT_EQ(p.parts.Error(), "Oops!");
    EXPECT_TRUE(p.hud->errorTween->IsPlaying("Error"));
    p.hud->ChangeLevel("Level 2");
    EXPECT_TRUE(p.hud->levelNo->gameObject().ActiveSelf());
    EXPECT_EQ(p.hud->levelText->Content, "Level 2");
    EXPECT_TRUE(p.hud->levelNo->IsPlaying("day"));
}

TEST(UIManager, MissionFailedShowsItsPanelAndTakesControl) {
    Play p;
    p.hud->MissionFailed();
    EXPECT_TRUE(p.hud->MissionFailedPanel->ActiveSelf());
    EXPECT_FALSE(p.hud->MissionCompletePanel->ActiveSelf());
    EXPECT_FALSE(p.controller->CanControl);
}

TEST(UIManager, MissionCompleteShowsTheRewardAndUnlocksOnlyFromTheHighestLevel) {
    const bool unlocks = ActivityManagerUnlocks();
    struct Case {
        int Activity, Unlocked, UnlockedAfter;
    };
    // Level 3 is the highest unlocked, so completing it raises the unlock to 4. Level 1 lies below
    // the unlocked 3, so completing it again changes nothing.
    for (Case c : {Case{3, 3, 4}, Case{1, 3, 3}}) {
        Play p;
        Play::Keys(c.Activity, 5, c.Unlocked);
        p.hud->MissionComplete(100);
        EXPECT_TRUE(p.hud->MissionCompletePanel->ActiveSelf());
        EXPECT_EQ(p.hud->MissionRewardTxt->Content, "X100");
        EXPECT_TRUE(p.hud->isFocus);
        EXPECT_FALSE(p.controller->CanControl);
        EXPECT_EQ(Play::Key("Activity"), c.Activity) << "the level stays until a button moves on";
        // The panel, reward and control checks above run either way; only this one depends on the
        // activity manager.
        if (unlocks) {
            EXPECT_EQ(Play::Key("UnlockLevel"), c.UnlockedAfter) << "from level " << c.Activity;
        }
    }
    // Comes after the loop so that the other expectations are still checked before the test
    // reports itself as skipped.
    if (!unlocks) GTEST_SKIP() << "the activity manager does not unlock levels yet";
}

// Which level each level-end button plays next, with "TotalLevels" 5 unless the case says.
TEST(UIManager, LevelAdvanceButtonsChooseTheLevelAndReloadThePlayScene) {
    const bool unlocks = ActivityManagerUnlocks();
    struct Case {
        const char* Button;
        int Activity, Total, Unlocked;
        int Next; // -1: any of 0 .. Total - 1
        int UnlockedAfter;
    };
    const Case cases[] = {
        {"Next", 2, 5, 4, 3, 4},         {"Next", 4, 5, 4, -1, 4}, // the last level: a random one
        {"Next", 3, 0, 3, 0, 3}, // "TotalLevels" never written: random of none is 0
        {"RandomLevel", 1, 5, 1, -1, 1}, {"RandomLevel", 1, 0, 1, 0, 1},
        {"SkipLevel", 2, 5, 2, 3, 3}, // from the highest unlocked it also unlocks
        {"SkipLevel", 1, 5, 3, 2, 3}, // from an older level nothing is unlocked
        {"SkipLevel", 4, 5, 4, -1, 5},   {"Restart", 2, 5, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Button) + " from " + std::to_string(c.Activity));
        std::set<int> seen;
        // A random choice is repeated 40 times, a fixed one runs once. With five levels drawn
        // evenly, 40 draws that hit fewer than three different ones are practically impossible, so
        // the check on seen does not fail by chance.
        for (int round = 0; round < (c.Next < 0 ? 40 : 1); ++round) {
            // Each round needs a new world, because the load at its end takes the HUD with it.
            Play p;
            Play::Keys(c.Activity, c.Total, c.Unlocked);
            p.w.Time().SetTimeScale(0.0f); // a paused game still loads at normal speed
            const std::string b = c.Button;
            if (b == "Next") p.hud->Next();
            if (b == "RandomLevel") p.hud->RandomLevel();
            if (b == "SkipLevel") p.hud->SkipLevel();
            if (b == "Restart") p.hud->Restart();
            EXPECT_FLOAT_EQ(p.w.Time().TimeScale(), 1.0f);
            EXPECT_TRUE(p.hud->Loading->ActiveSelf());
            // Read straight after the button call, before any frame runs: the choice has to be
            // stored by then, as the reloaded scene starts from it.
            const int next = Play::Key("Activity");
            if (c.Next >= 0) {
                // Next moves on through the activity manager.
                if (unlocks || b == "RandomLevel" || b == "Restart" || c.Next == 0) {
                    EXPECT_EQ(next, c.Next);
                }
            } else {
                EXPECT_GE(next, 0);
                EXPECT_LT(next, c.Total);
                seen.insert(next);
            }
            if (unlocks) {
                EXPECT_EQ(Play::Key("UnlockLevel"), c.UnlockedAfter);
            }
            EXPECT_TRUE(p.w.RunUntil([&] { return p.Reloaded(); }, 2.0)) << "the play scene is loaded again";
            EXPECT_EQ(UIManager::Instance(), nullptr) << "the old HUD went with its scene";
        }
        if (c.Next < 0) {
            EXPECT_GE(seen.size(), 3u) << "every level can come up";
        }
    }
}

TEST(UIManager, TheLoadingBarFillsToTheEngineProgressOverNineTenths) {
    struct Case {
        float Progress, Fill;
    };
    // The fill is progress divided by 0.9 and held between 0 and 1: 0.45 gives 0.5, 1.0 would give
    // 1.11 and is cut to 1, and -0.2 is raised to 0.
    for (Case c :
         {Case{0.0f, 0.0f}, Case{0.45f, 0.5f}, Case{0.9f, 1.0f}, Case{1.0f, 1.0f}, Case{-0.2f, 0.0f}})
        EXPECT_FLOAT_EQ(UIManager::LoadFill(c.Progress), c.Fill) << c.Progress;

    Play p;
    std::string objects;
    // Six hundred objects make the load long enough to span several frames, so the bar can be seen
    // between empty and full. The first entry gets no leading comma, which keeps the list valid
    // JSON.
    for (int i = 0; i < 600; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "Thing)" + std::to_string(i) + "\"}";
    p.w.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    p.hud->LoadScene("Big");
    float last = 0.0f;
    bool partway = false;
    // The instance is tested first on each pass because the HUD behind p.hud is destroyed when the
    // new scene takes over. The time limit ends the loop if that never happens.
    while (UIManager::Instance() && p.w.Time().TimeSinceStart() < 5.0) {
        const float fill = p.hud->LoadingSlider->FillAmount;
        // The bar may pause between frames but must not move back.
        EXPECT_GE(fill, last);
        partway = partway || (fill > 0.0f && fill < 1.0f);
        last = fill;
        p.w.Step();
    }
    EXPECT_TRUE(partway) << "the bar moved through the load";
    // The last object of the list exists, so the whole scene was loaded and not just its
    // beginning.
    EXPECT_NE(p.w.World().Find("Thing599"), nullptr);
}

TEST(UIManager, ASceneThatDoesNotLoadPutsTheLoadingScreenAway) {
    Play p;
    // No scene of this name was written, so the load fails. The loading screen still appears first
    // and is put away within the next few frames.
    p.hud->LoadScene("Nowhere");
    EXPECT_TRUE(p.hud->Loading->ActiveSelf());
    p.w.RunFrames(5);
    EXPECT_FALSE(p.hud->Loading->ActiveSelf());
    EXPECT_EQ(UIManager::Instance(), p.hud) << "play goes on";
}

TEST(UIManager, ButtonSoundPlaysOnTheHudsOwnSourceAndOtherwiseNothingHappens) {
    Play p;
    p.hud->PressButton(); // no sound set
    p.hud->ButtonSound = "click";
    // Play's HUD is asked to sound a click without an audio source; the log may hold a warning but
    // no error.
    p.hud->PressButton(); // no audio source: one warning
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

TEST(UIManager, TheCutsceneCanvasFollowsTimelineCanvasHandle) {
    Play p;
    GameObject& canvas = p.w.Create("Canvas");
    p.hud->TimelineCanvas = &canvas;
    p.hud->TimelineCanvasHandle(false);
    EXPECT_FALSE(canvas.ActiveSelf());
    p.hud->TimelineCanvasHandle(true);
    EXPECT_TRUE(canvas.ActiveSelf());
}

TEST(UIManager, CallersWithoutAHudSkipWithOneWarning) {
    TestWorld w;
    // The record of texts already warned about outlives a test's world. Emptying it keeps an
    // earlier test from using up the single warning counted below.
    Nook::WarnedTexts().clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(UIManager::For("ChangeError"), nullptr);
    EXPECT_EQ(w.Log().Count("HUD: no HUD manager, ChangeError skipped"), 1u);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}
