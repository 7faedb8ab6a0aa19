/*
 * Checks the loader that adds an environment scene beside the play scene while a panel shows the
 * progress. Loader writes small environment scenes and a build list into the test content, then
 * places the component with its panel, slider and text connected. The first frame starts the load,
 * and the panel closes when the environment is in. The stored environment index has to be set
 * before that first frame to choose the scene.
 */
#include "support/TestHud.hpp"
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/EnvironmentSceneLoadManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using Nook::EnvironmentSceneLoadManager;
using testing_support::TestHud;
using testing_support::TestWorld;

namespace {

// The play scene's HUD and an environment loader with its loading panel; the environments are
// written as scene files, each with its facade and cutscene canvas and enough objects to load
// over several frames.
struct Loader {
    TestWorld w;
    // Built on the world, so it must stay declared after it: members are initialised in the order
    // of declaration.
    TestHud parts{w};
    EnvironmentSceneLoadManager* loader;
    GameObject* panel;
    Slider* slider;
    Text* percent;

    explicit Loader(std::vector<std::string> scenes = {"Rooms", "Garden"}) {
        for (const std::string& name : scenes) {
            // The last named object carries the scene's own name, and the tests look for it to
            // tell which environment was loaded.
            std::string objects = R"({"name": "Facade", "components": [{"type": "Nook::InstanceManager",
                "TimelineCanvas": "Canvas"}]}, {"name": "Canvas"}, {"name": "Activities", "components": [
                {"type": "Nook::ActivityManager"}]}, {"name": ")" +
                                  name + R"("})";
            for (int i = 0; i < 500; ++i)
                objects += R"(, {"name": "Thing)" + std::to_string(i) + "\"}";
            w.WriteScene(name, R"({"objects": [)" + objects + "]}");
        }
        // Joins the quoted names with a comma before each one but the first, giving "Rooms",
        // "Garden" for the default list.
        std::string build;
        for (const std::string& name : scenes)
            build += (build.empty() ? "\"" : ", \"") + name + "\"";
        w.Content().Write("build.json", R"({"scenes": [)" + build + "]}");
        GameObject& o = w.World().CreateUnplaced("EnvironmentLoader", nullptr, nullptr);
        loader = &o.AddComponent<EnvironmentSceneLoadManager>();
        loader->sceneName = scenes;
        panel = &w.Create("Loading");
        // Starts hidden, so finding it active after the first frame shows that the loader opened
        // it.
        panel->SetActive(false);
        slider = &w.Create("Slider", &panel->transform()).AddComponent<Slider>();
        percent = &w.Create("Percent", &panel->transform()).AddComponent<Text>();
        loader->Loading = panel;
        loader->LoadingSlider = slider;
        loader->LoadingText = percent;
        w.World().Place({&o});
    }
};

} // namespace

// The bar is full at a load progress of 0.9, so the text is progress / 0.9 as a whole percentage:
// 0.3 gives 33.3 and reads 33%, 0.45 gives 50%. A progress of 1.0 would come to 111 and is held at
// 100%.
TEST(EnvironmentSceneLoadManager, ThePercentageIsTheBarsFillRounded) {
    struct Case {
        float Progress;
        const char* Text;
    };
    for (Case c :
         {Case{0.0f, "0%"}, Case{0.45f, "50%"}, Case{0.3f, "33%"}, Case{0.9f, "100%"}, Case{1.0f, "100%"}})
        EXPECT_EQ(EnvironmentSceneLoadManager::PercentText(c.Progress), c.Text) << c.Progress;
}

TEST(EnvironmentSceneLoadManager, AddsTheEnvironmentBehindItsProgressThenStartsTheLevelAndLendsTheCanvas) {
    Loader l;
    // The world is frozen beforehand to show that starting the load sets the time scale back to 1.
    l.w.Time().SetTimeScale(0.0f);
    l.w.Step(); // first frame: the load starts
    EXPECT_FLOAT_EQ(l.w.Time().TimeScale(), 1.0f);
    EXPECT_TRUE(l.panel->ActiveSelf());
    std::vector<float> values;
    // The time limit ends the loop if the panel never closes; the assertion after it then reports
    // the failure.
    while (l.panel->ActiveSelf() && l.w.Time().TimeSinceStart() < 5.0) {
        values.push_back(l.slider->Value);
        // Turns the bar's fill back into load progress: a fill of 0.5 stands for 0.45 and must
        // read 50%.
        EXPECT_EQ(l.percent->Content, EnvironmentSceneLoadManager::PercentText(l.slider->Value * 0.9f));
        l.w.Step();
    }
    ASSERT_FALSE(l.panel->ActiveSelf()) << "the panel goes once the environment is in";
    ASSERT_GE(values.size(), 2u);
    EXPECT_LT(values.front(), values.back());
    EXPECT_NE(l.w.World().Find("Rooms"), nullptr) << "a fresh install loads the first environment";
    EXPECT_EQ(l.w.World().Find("Garden"), nullptr);
    EXPECT_NE(l.w.World().Find("EnvironmentLoader"), nullptr) << "added beside the play scene";
    Nook::InstanceManager* facade = Nook::InstanceManager::Instance();
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(l.parts.hud->TimelineCanvas.Get(), facade->TimelineCanvas.Get());
    EXPECT_EQ(l.w.Log().Count("LEVEL: no activity manager in the environment, no activity started"), 0u);
    EXPECT_EQ(l.w.Log().ErrorCount(), 0u);
}

TEST(EnvironmentSceneLoadManager, TheStoredIndexChoosesTheEnvironmentAndAStaleOneFallsBackToTheFirst) {
    struct Case {
        int Index;
        const char* Loaded;
    };
    // With two environments, 1 is the last valid index; 7 lies past the end and -1 before the
    // start, and both must load the first one.
    for (Case c : {Case{1, "Garden"}, Case{7, "Rooms"}, Case{-1, "Rooms"}}) {
        Loader l;
        Prefs::Global().SetInt("EnironmentIndex", c.Index);
        EXPECT_TRUE(l.w.RunUntil([&] { return l.w.World().Find(c.Loaded) != nullptr; }, 3.0)) << c.Index;
    }
}
