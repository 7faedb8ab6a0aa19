// The test builds' ad scenes played through their buttons.

#include "ads/AdServices.hpp"

#include "ads/AdFlags.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

using namespace platform;
using ads_test::ContentWorld;

namespace {

// Real content with the UI joined to the input system, so a test presses buttons by tapping the
// screen and not by calling their handlers.
struct Scenes : ContentWorld {
    Scenes() { ConnectUiToInput(w.Engine()); }
    // A finger on the middle of the button, within a frame as a player's is (a button may
    // open another scene, which then loads at the frame's end).
    void Click(const std::string& path) {
        // The assertions here end only Click, not the test that called it: a hidden or absent
        // button marks the test failed, and the steps after it still run.
        GameObject* o = w.World().Find(path);
        ASSERT_TRUE(o && o->ActiveInHierarchy()) << path;
        // The script takes positions as fractions of the screen: a centre at (480, 270) on a
        // 1920x1080 screen becomes 0.25 0.25.
        const glm::vec2 at = w.Engine().System<UiSystem>().ScreenRectOf(*o).Center() /
                             glm::vec2(Screen::Width(), Screen::Height());
        ScriptedInput script;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse("0 tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n",
                                         "tap", script, error))
            << error;
        w.Engine().System<InputSystem>().AttachScript(script);
        // Runs on past the script's last frame, so that a scene opened by the tap has loaded
        // before the caller looks.
        w.RunFrames(static_cast<int>(script.LastFrame() + 2));
    }
    bool In(const std::string& scene) {
        const Scene* s = w.Scenes().GetActiveScene();
        return s && s->Name == scene;
    }
};

TEST(AdTestScenes, TheSwitcherShowsOnePanelAndTheirButtonsReachTheServices) {
    Scenes f;
    // Without Show_Ads at 1 the interstitial is held back, and without POP at 1 the panel banner
    // is.
    Prefs::Global().SetInt("Show_Ads", 1);
    Prefs::Global().SetInt("POP", 1);
    ASSERT_TRUE(f.w.Scenes().LoadScene("Test"));
    f.w.RunFrames(1);
    const UiRect* rect = f.w.World().Find("Canvas/GameAds/Interstitial")->GetComponent<UiRect>();
    EXPECT_EQ(rect->SizeDelta, glm::vec2(500, 70));
    EXPECT_EQ(rect->AnchoredPosition.x, 700.0f);
    f.Click("Canvas/GameAds/Interstitial");
    f.Click("Canvas/GameAds/Rewarded");
    EXPECT_EQ(f.s.ads->Requests, (std::vector<std::string>{"interstitial", "rewarded"}));
    f.Click("Canvas/ShowIndie");
    // Find passes over switched-off objects, so an empty result is what a hidden panel gives.
    EXPECT_FALSE(f.w.World().Find("Canvas/GameAds"));
    f.Click("Canvas/IndieAds/PanelBanner");
    EXPECT_EQ(f.s.network->Requests.back(), "banner defaultBanner 290x240 3 margin 0");
    f.Click("Canvas/IndieAds/NativeAds");
    ASSERT_TRUE(f.In("NativeAdScene"));
    EXPECT_EQ(f.s.analytics->Events, std::vector<std::string>{"NativeAdScene"});
    f.Click("Canvas/NativeAds/Back");
    EXPECT_TRUE(f.In("Test"));
}

TEST(AdTestScenes, TheNativeAdSceneClosesItsNoticeASecondInOncePerStartUp) {
    // A stored 0 lets the notice close after its second; a stored 1 keeps it open. Both runs leave
    // the flag at 1, so the closing does not repeat.
    for (int disapleit : {0, 1}) {
        Scenes f;
        Prefs::Global().SetInt("disapleit", disapleit);
        ASSERT_TRUE(f.w.Scenes().LoadScene("NativeAdScene"));
        f.w.RunFrames(2);
        EXPECT_FALSE(f.w.World().Find("Canvas/Found")) << "switched off on its first frame";
        EXPECT_TRUE(f.w.World().Find("Canvas/NativeAds/Notice"));
        f.w.RunFor(1.1);
        EXPECT_EQ(f.w.World().Find("Canvas/NativeAds/Notice") == nullptr, disapleit == 0) << disapleit;
        EXPECT_EQ(Prefs::Global().GetInt("disapleit"), 1);
    }
}

} // namespace
