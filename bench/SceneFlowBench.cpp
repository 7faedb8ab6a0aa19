// The menus' scene changes, headless: from the request to the menu's own loading routine (the
// one its buttons call) to the end of the new scene's first frame. A scene that loads
// asynchronously becomes active at the start of a frame, and that frame is its first.

#include "HeadlessFrames.hpp"
#include "Ratios.hpp"

#include "platform/scene/SceneManager.hpp"
#include "progress/Menus.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Level3 = 2; // "Activity" counts levels from 0
constexpr int FrameLimit = 600;

bool Active(testing_support::TestWorld& w, const char* scene) {
    const platform::Scene* s = w.Scenes().GetActiveScene();
    return s && s->Name == scene;
}

bool Loaded(testing_support::TestWorld& w, const char* scene) {
    const platform::Scene* s = w.Scenes().GetSceneByName(scene);
    return s && s->IsLoaded;
}

// Steps until `done` holds after a frame; the milliseconds since `start`, or -1 past the limit.
template <class F> double MillisUntil(testing_support::TestWorld& w, Clock::time_point start, F done) {
    for (int n = 0; n < FrameLimit; ++n) {
        w.Step();
        if (done()) return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens `scene` as the game would have it on screen: loaded and through a few frames.
template <class Menu> Menu* Open(testing_support::TestWorld& w, const char* scene, benchmark::State& state) {
    bench::SetUpAsTheGame(w);
    if (!w.Scenes().LoadScene(scene)) {
        state.SkipWithError((std::string(scene) + " does not load").c_str());
        return nullptr;
    }
    w.RunFrames(3);
    Menu* menu = w.World().FindObjectOfType<Menu>();
    if (!menu) state.SkipWithError((std::string(scene) + " has no menu component").c_str());
    return menu;
}

// The main menu's Play button: MainMenu::SceneLoad("LevelSelection").
void BM_SceneChange_MainMenuToLevelSelection(benchmark::State& state) {
    std::vector<double> millis;
    for (auto _ : state) {
        testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
        MainMenu* menu = Open<MainMenu>(w, "MainMenu", state);
        if (!menu) return;
        const auto start = Clock::now();
        menu->SceneLoad("LevelSelection");
        const double ms = MillisUntil(w, start, [&] { return Active(w, "LevelSelection"); });
        if (ms < 0) {
            state.SkipWithError("the level selection did not open");
            return;
        }
        state.SetIterationTime(ms / 1e3);
        millis.push_back(ms);
    }
    state.counters["median_ms"] = Median(millis);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    state.SetLabel("goal: at most 100 ms");
}
BENCHMARK(BM_SceneChange_MainMenuToLevelSelection)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_SceneChange_MainMenuToLevelSelection", "median_ms", 100.0);

// Level 3's button: LevelSelection::PlayLevel(2), to the first frame of the play scene and
// on to the first frame of its House environment, which the play scene adds once it runs.
void BM_SceneChange_LevelSelectionToGameplay(benchmark::State& state) {
    std::vector<double> playScene, environment;
    for (auto _ : state) {
        testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
        LevelSelection* menu = Open<LevelSelection>(w, "LevelSelection", state);
        if (!menu) return;
        const auto start = Clock::now();
        menu->PlayLevel(Level3);
        const double play = MillisUntil(w, start, [&] { return Active(w, "Gameplay"); });
        const double house = play < 0 ? -1 : MillisUntil(w, start, [&] { return Loaded(w, "House"); });
        if (play < 0 || house < 0) {
            state.SkipWithError("the play scene or its House did not open");
            return;
        }
        state.SetIterationTime(house / 1e3);
        playScene.push_back(play);
        environment.push_back(house);
    }
    state.counters["play_scene_median_ms"] = Median(playScene);
    state.counters["median_ms"] = Median(environment);
    state.counters["max_ms"] = *std::max_element(environment.begin(), environment.end());
    state.SetLabel("to the House's first frame; goal: at most 100 ms");
}
BENCHMARK(BM_SceneChange_LevelSelectionToGameplay)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_SceneChange_LevelSelectionToGameplay", "median_ms", 100.0);

} // namespace
