// The real play scene with its House environment, driven by taps on the HUD's buttons where
// they are drawn.

#include "support/TestWorld.hpp"

#include "core/InstanceManager.hpp"
#include "level/UIManager.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Boots a test world on the real content, loads the play scene and waits until the House and the
// HUD are ready, so that a test can press buttons where they are laid out. Load has to succeed
// before Tap, because it sets the UI system that Tap measures and presses with. Paths are looked
// up afresh on every call, and those under "HUD/" start from the current UIManager instance, so
// the same path still works after a restart has replaced the play scene. Waiting is done by
// stepping the world, up to a limit in seconds.
struct Gameplay {
    testing_support::TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    UiSystem* ui = nullptr;

    bool Load() {
        ConnectUiToInput(w.Engine());
        w.Engine().System<InputSystem>();
        ui = &w.Engine().System<UiSystem>();
        if (!w.Scenes().LoadScene("Gameplay")) return false;
        // The House comes in behind the loading screen; the cover then clears.
        if (!w.RunUntil([&] { return w.Scenes().GetSceneByName("House") && !Shown("HUD/Loading"); }, 5.0))
            return false;
        // A level that opens on a cutscene: Skip, once the cover lets the tap through.
        w.RunUntil([&] { return !Find("HUD/FadeCover")->GetComponent<CanvasGroup>()->BlocksRaycasts; }, 3.0);
        // A level without an opening cutscene passes straight through here; the return value below
        // is true for both cases and false when Skip is still up after the tap.
        if (Shown(SkipButton)) {
            Tap(SkipButton);
            w.RunFor(0.2);
        }
        return !Shown(SkipButton);
    }
    static constexpr const char* SkipButton = "HUD/CutsceneCanvas/SkipCutscene";
    // Paths under "HUD/" are the play scene's HUD, whatever else the environment brings.
    GameObject* Find(const std::string& path) {
        Nook::UIManager* hud = Hud();
        // Matching at position 0 makes this a prefix test. "HUD/Controls/PauseButton" loses its
        // first 4 characters and is sought as "Controls/PauseButton" below the HUD. Without a HUD
        // instance the full path goes to the world search.
        if (hud && path.rfind("HUD/", 0) == 0) {
            Transform* t = hud->transform().Find(path.substr(4));
            return t ? &t->gameObject() : nullptr;
        }
        return w.World().Find(path);
    }
    bool Shown(const std::string& path) {
        // A missing object counts as not shown, the same as one with an inactive parent.
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    Nook::UIManager* Hud() { return Nook::UIManager::Instance(); }
    void Tap(const std::string& path) {
        GameObject* button = Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path << " is not shown";
        // Press and release share one pointer id and one point, measured before the press, so a
        // button that moves or hides meanwhile does not shift the release. The frame stepped after
        // each lets the UI handle the press before the release arrives.
        const glm::vec2 at = ui->ScreenRectOf(*button).Center();
        ui->HandlePointer(PointerInput::Down(3, at));
        w.Step();
        ui->HandlePointer(PointerInput::Up(3, at));
        w.Step();
    }
};

} // namespace

TEST(Gameplay, TheHouseLoadsBesideThePlaySceneAndTheHudTakesItsCutsceneCanvas) {
    Gameplay g;
    ASSERT_TRUE(g.Load());
    ASSERT_NE(g.Hud(), nullptr);
    EXPECT_NE(g.w.Scenes().GetSceneByName("House"), nullptr);
    EXPECT_NE(g.w.Scenes().GetSceneByName("Gameplay"), nullptr);
    // The environment's own cutscene canvas when it brings one, else the HUD keeps its own.
    if (Nook::InstanceManager* facade = Nook::InstanceManager::Instance()) {
        EXPECT_EQ(g.Hud()->TimelineCanvas.Get(),
                  facade->TimelineCanvas ? facade->TimelineCanvas.Get() : g.Find("HUD/CutsceneCanvas"));
    }
    g.w.RunFor(2.2);
    EXPECT_FLOAT_EQ(g.Find("HUD/FadeCover")->GetComponent<CanvasGroup>()->Alpha, 0.0f) << "the cover cleared";
    EXPECT_FLOAT_EQ(g.Hud()->ControlsGroup->Alpha, 1.0f) << "the controls faded in";
    EXPECT_EQ(g.w.Log().ErrorCount(), 0u);
}

TEST(Gameplay, PauseAndResumeAreTappedOnTheHud) {
    Gameplay g;
    ASSERT_TRUE(g.Load());
    g.w.RunFor(2.2);
    g.Tap("HUD/Controls/PauseButton");
    EXPECT_TRUE(g.Shown("HUD/PausePanel"));
    // The Resume tap that follows must work at time scale 0, so the HUD's input may not depend on
    // scaled time.
    EXPECT_FLOAT_EQ(g.w.Time().TimeScale(), 0.0f);
    g.Tap("HUD/PausePanel/ResumeButton");
    EXPECT_FALSE(g.Shown("HUD/PausePanel"));
    EXPECT_FLOAT_EQ(g.w.Time().TimeScale(), 1.0f);
}

TEST(Gameplay, RestartOnTheMissionCompletePanelReloadsThePlaySceneBehindTheLoadingBar) {
    Gameplay g;
    ASSERT_TRUE(g.Load());
    g.w.RunFor(2.2);
    // Set after loading, so the check at the end tells a restart, which keeps 2, from a move to
    // another level.
    Prefs::Global().SetInt("Activity", 2);
    Nook::UIManager* first = g.Hud();
    first->MissionComplete(100);
    EXPECT_EQ(g.Find("HUD/MissionCompletePanel/RewardText")->GetComponent<Text>()->Content, "X100");
    g.Tap("HUD/MissionCompletePanel/RestartButton");
    // Tap steps two frames, in which a quick reload may already have swapped the HUD; either sight
    // proves that the restart began.
    EXPECT_TRUE(g.Shown("HUD/Loading") || g.Hud() != first) << "the loading screen shows at once";
    // There may be no HUD between the two scenes, hence the null test before the comparison.
    ASSERT_TRUE(g.w.RunUntil([&] { return g.Hud() && g.Hud() != first; }, 5.0)) << "a new play scene";
    EXPECT_FALSE(g.Shown("HUD/MissionCompletePanel"));
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 2) << "the same level again";
    EXPECT_TRUE(g.w.RunUntil([&] { return g.w.Scenes().GetSceneByName("House") != nullptr; }, 5.0));
}
