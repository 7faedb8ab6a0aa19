// Level 1's intro cutscene as a player meets it: watched to its end with its subtitles and
// shots, and skipped with a tap on Skip; either way the level then plays.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "core/GameManager.hpp"
#include "cutscene/TimelineHandler.hpp"
#include "cutscene/TimelineManager.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "player/CameraManager.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

constexpr const char* SubtitlePath = "HUD/CutsceneCanvas/Frame/SubtitlePanel/Subtitle";

struct Viewer : Player {
    Viewer() { Prefs::Global().SetInt("Activity", 0); }
    bool Start() {
        Begin();
        return w.Scenes().LoadScene("Gameplay") && Loaded();
    }
    // The subtitle on screen, empty while none shows.
    std::string Subtitle() {
        GameObject* o = Find(SubtitlePath);
        return o && o->ActiveInHierarchy() ? o->GetComponent<Text>()->Content : std::string();
    }
    std::string LiveShot() {
        VirtualCamera* live = Nook::CameraManager::Instance()->CameraBrain->ActiveVirtualCamera();
        return live ? live->gameObject().Name() : std::string();
    }
    PlayableDirector& Intro() { return *Find("Cutscenes/Intro")->GetComponent<PlayableDirector>(); }
    // The cutscene's own mother, wherever the cutscene has put her model.
    bool ActorShown() {
        auto* handler = Find("Cutscenes/Intro/Actor")->GetComponent<TimelineHandler>();
        return handler->m_Character && handler->m_Character->gameObject().ActiveInHierarchy();
    }
    bool InCutscene() { return Nook::TimelineManager::Instance()->IsTimelinePlaying; }
    bool CanControl() {
        auto* gm = Nook::GameManager::Instance();
        return gm && gm->Controller && gm->Controller->CanControl;
    }
    // Back in play: the mother shown and controllable, the cutscene's canvas parts gone.
    void ExpectPlay() {
        EXPECT_FALSE(InCutscene());
        EXPECT_NE(Find("Mother"), nullptr) << "the mother is back";
        EXPECT_TRUE(CanControl());
        EXPECT_FALSE(Shown(SkipButton));
        EXPECT_FALSE(ActiveAt("HUD/CutsceneCanvas/Frame"));
        EXPECT_EQ(Subtitle(), "");
        EXPECT_EQ(LiveShot(), "Player Camera");
        EXPECT_FALSE(ActorShown()) << "the cutscene's mother has gone";
        EXPECT_EQ(Intro().State(), PlayState::Stopped);
    }
};

} // namespace

TEST(IntroCutscene, Level1OpensOnTheIntroWatchedToItsEndWithItsSubtitlesThenPlays) {
    Viewer p;
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.InCutscene()) << "the level opens on its intro";
    EXPECT_EQ(p.Find("Mother"), nullptr) << "the player's mother is hidden";
    EXPECT_FALSE(p.CanControl());
    EXPECT_TRUE(p.Shown(Player::SkipButton));
    EXPECT_TRUE(p.ActiveAt("HUD/CutsceneCanvas/Frame"));
    // Each line in its turn, each over its own shot; the controls fade out meanwhile.
    struct Beat {
        double At;
        const char* Line;
        const char* Shot;
    };
    const Beat beats[] = {{1.5, "Waaah! The baby is crying...", "Baby"},
                          {3.45, "", "Baby"},
                          {5.5, "Coming, sweetheart! Mummy is here.", "Door"},
                          {8.5, "You're hungry, aren't you? Let's get your bottle.", "Wide"}};
    EXPECT_FALSE(p.ActorShown()) << "she comes in at 3.4 s";
    for (const Beat& b : beats) {
        ASSERT_TRUE(p.w.RunUntil([&] { return p.Intro().Time() >= b.At; }, 12.0)) << b.At;
        EXPECT_EQ(p.Subtitle(), b.Line) << "at " << b.At << " s";
        EXPECT_EQ(p.LiveShot(), b.Shot) << "at " << b.At << " s";
    }
    EXPECT_TRUE(p.ActorShown()) << "the cutscene's mother walks in";
    EXPECT_FLOAT_EQ(p.Find("HUD/Controls")->GetComponent<CanvasGroup>()->Alpha, 0.0f);
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.InCutscene(); }, 3.0)) << "the intro ends by itself";
    p.w.RunFrames(2);
    p.ExpectPlay();
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    GameObject* hint = p.Find("HUD/HintPanel/HintText");
    ASSERT_NE(hint, nullptr);
    // On a first run the tutorial's first step takes the hint over as soon as she has the controls.
    EXPECT_EQ(hint->GetComponent<Text>()->Content, "Push the joystick at the bottom left to walk")
        << "the first hint once she has the controls";
    EXPECT_TRUE(p.ActiveAt("Tutorial/Hand Joystick"));
    // The mother walks off from her start as soon as the intro has ended.
    ASSERT_TRUE(p.Ready());
    const glm::vec2 from = p.At();
    p.WalkUntil([] { return false; }, 1.0);
    EXPECT_GT(glm::distance(from, p.At()), 0.5f);
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

TEST(IntroCutscene, ATapOnSkipEndsTheIntroATenthOfASecondLaterWithItsEndEffects) {
    Viewer p;
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Intro().Time() >= 3.0; }, 5.0));
    p.Tap(Player::SkipButton);
    EXPECT_NEAR(p.Intro().Time(), p.Intro().Duration() - 0.1, 0.05)
        << "the tap moves it to just before the end";
    EXPECT_TRUE(p.InCutscene()) << "and it plays out from there";
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.InCutscene(); }, 0.3));
    p.w.RunFrames(2);
    p.ExpectPlay();
    ASSERT_TRUE(p.Ready());
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}
