// The splash's wait and its quit when sent away, the loading routine's bar and time scale,
// and the small loading-screen components.

#include "support/TestWorld.hpp"

#include "platform/app/Application.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "progress/Menus.hpp"
#include "progress/SceneFlow.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Three scenes in a world of their own. Only the splash scene has a component; the other two hold
// a bare object, enough for a test to tell that they were opened.
struct Flow {
    TestWorld w;
    Flow() {
        w.WriteScene("SplashScene",
                     R"({"objects": [{"name": "Splash", "components": [{"type": "Splash"}]}]})");
        w.WriteScene("MainMenu", R"({"objects": [{"name": "Menu"}]})");
        w.WriteScene("Gameplay", R"({"objects": [{"name": "Play"}]})");
    }
    // False also when there is no active scene, so it can be polled while a load is under way.
    bool Open(const std::string& scene) {
        const Scene* active = w.Scenes().GetActiveScene();
        return active && active->Name == scene;
    }
};

} // namespace

TEST(Splash, OpensTheMenuEightSecondsAfterItIsShownAndKeepsTheScreenAwake) {
    Flow f;
    // The sleep timeout is static state shared by all tests. It is set to a known value here, so
    // that the splash must be what changes it, and put back at the end.
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
    ASSERT_TRUE(f.w.Scenes().LoadScene("SplashScene"));
    f.w.Step();
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::NeverSleep);
    // Just short of the eight seconds: the scene is still open and no load has begun. The further
    // second allowed below covers the rest of the wait and the load itself.
    f.w.RunFor(7.9);
    EXPECT_TRUE(f.Open("SplashScene"));
    EXPECT_EQ(f.w.World().FindObjectOfType<Splash>()->operation, nullptr);
    EXPECT_TRUE(f.w.RunUntil([&] { return f.Open("MainMenu"); }, 1.0));
    EXPECT_EQ(f.w.World().Find("Splash"), nullptr);
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
}

TEST(Splash, SentToTheBackgroundDuringItsWaitTheGameQuits) {
    Flow f;
    ASSERT_TRUE(f.w.Scenes().LoadScene("SplashScene"));
    f.w.RunFor(3.0);
    // false means coming back to the front, which must not quit; only the change to paused does.
    f.w.World().BroadcastApplicationPause(false);
    EXPECT_FALSE(f.w.Engine().QuitRequested());
    f.w.World().BroadcastApplicationPause(true);
    EXPECT_TRUE(f.w.Engine().QuitRequested());
}

TEST(LoadingBar, FillsWithTheLoadsProgressOverItsFirstNineTenths) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {1.0f, 1.0f}, {-0.2f, 0.0f}};
    for (auto [progress, fill] : cases)
        EXPECT_FLOAT_EQ(progress::LoadingFill(progress), fill) << progress;
}

// The level selection restarts play at normal speed; the main menu leaves the speed alone.
TEST(LoadingRoutine, LevelSelectionLoadsAtNormalSpeedAndTheMenuKeepsTheSpeed) {
    for (bool fromMenu : {false, true}) {
        Flow f;
        GameObject& panel = f.w.Create("Loading");
        panel.SetActive(false);
        Image& bar = f.w.Create("Bar").AddComponent<Image>();
        bar.SetFillAmount(0.0f);
        // Starts from a stopped clock, as after a paused game. The level selection must set the
        // scale to 1; the menu must leave it at 0 and still get its scene loaded.
        f.w.Time().SetTimeScale(0.0f);
        if (fromMenu) {
            auto& menu = f.w.Create("Menu").AddComponent<MainMenu>();
            menu.Loading = &panel;
            menu.LoadingSlider = &bar;
            menu.SceneLoad("Gameplay");
        } else {
            auto& select = f.w.Create("Select").AddComponent<LevelSelection>();
            select.loading = &panel;
            select.loadingSlider = &bar;
            select.PlayLevel(4);
            EXPECT_EQ(Prefs::Global().GetInt("Activity"), 4);
        }
        // No frame has run since the call, so the panel and the time scale must change within the
        // call itself.
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_FLOAT_EQ(f.w.Time().TimeScale(), fromMenu ? 0.0f : 1.0f);
        EXPECT_TRUE(f.w.RunUntil([&] { return f.Open("Gameplay"); }, 2.0)) << fromMenu;
    }
}

TEST(LoadingRoutine, AFailedLoadTakesThePanelAwayAgain) {
    Flow f;
    GameObject& panel = f.w.Create("Loading");
    panel.SetActive(false);
    auto& select = f.w.Create("Select").AddComponent<LevelSelection>();
    select.loading = &panel;
    select.BackButton();
    // Overwritten after BackButton has asked for the load but before any frame runs, so the test
    // relies on the scene file being read during the frames that follow.
    f.w.WriteScene("MainMenu", "{broken");
    f.w.RunFrames(10);
    // A failed load must count as done too. The assertion also covers the pointer, which is null
    // if no load was started.
    ASSERT_TRUE(select.asynLoading && select.asynLoading->IsDone());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_TRUE(f.w.Log().ContainsSubstring("scene 'MainMenu' could not be loaded"));
}

// Checked at 2.9 and 3.1 seconds, on either side of the limit, so the exact frame of the change
// does not matter.
TEST(LoadOverlay, ShowsForTheFirstThreeSecondsOnly) {
    TestWorld w;
    GameObject& overlay = w.Create("Overlay");
    overlay.AddComponent<load>();
    w.RunFor(2.9);
    EXPECT_TRUE(overlay.ActiveSelf());
    w.RunFor(0.2);
    EXPECT_FALSE(overlay.ActiveSelf());
}

TEST(RandomBG, EachShowingPicksOneOfTheBackgrounds) {
    TestWorld w;
    GameObject& panel = w.Create("Panel");
    // Inactive while it is set up, so the first activation in the loop already finds the list of
    // backgrounds.
    panel.SetActive(false);
    Image& image = panel.AddComponent<Image>();
    panel.AddComponent<RandomBG>().LoadingBgs = {"a", "b", "c"};
    std::set<std::string> seen;
    // With even picks, the odds that one of three names is missing after 200 showings are about 3
    // * (2/3)^200, below 1e-34.
    for (int i = 0; i < 200; ++i) {
        panel.SetActive(true);
        seen.insert(image.Sprite);
        panel.SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(MaterialLerp, SwingsToTheSecondMaterialAndBack) {
    const std::pair<double, float> cases[] = {{0.0, 0.0f},  {1.25, 0.5f}, {2.5, 1.0f},
                                              {3.75, 0.5f}, {5.0, 0.0f},  {7.5, 1.0f}};
    for (auto [time, factor] : cases)
        EXPECT_NEAR(MaterialLerp::Factor(time, 2.5f), factor, 1e-5) << time;
    // A duration of zero gives the first material and no division by zero.
    EXPECT_EQ(MaterialLerp::Factor(3.0, 0.0f), 0.0f);

    TestWorld w;
    GameObject& lamp = w.Create("Lamp");
    lamp.AddComponent<MeshRenderer>();
    auto& lerp = lamp.AddComponent<MaterialLerp>();
    auto red = std::make_shared<Material>(), blue = std::make_shared<Material>();
    red->Color = {1, 0, 0, 1};
    blue->Color = {0, 0, 1, 1};
    blue->SetFloat("_Alpha", 0.5f);
    lerp.material1 = red;
    lerp.material2 = blue;
    w.RunFor(2.5);
    const Material& shown = lamp.GetComponent<MeshRenderer>()->SharedMaterial();
    // Frames need not land exactly on the peak, hence the wide tolerance on the colour.
    EXPECT_NEAR(shown.Color.b, 1.0f, 0.02f);
    EXPECT_NEAR(shown.GetFloat("_Alpha"), 0.5f, 1e-5);
    w.RunFor(2.5);
    EXPECT_NEAR(lamp.GetComponent<MeshRenderer>()->SharedMaterial().Color.r, 1.0f, 0.02f);
}
