// The play scene with its House environment during level 3, headless: one frame as a
// distribution, the load from the request to the level's start, and the whole level played
// out by the game binary against the clock.

#include "GameProcess.hpp"
#include "HeadlessFrames.hpp"
#include "Ratios.hpp"

#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/Timer.hpp"
#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "player/LookHelpers.hpp"
#include "player/StepTrigger.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Level3 = 2;                // "Activity" counts levels from 0
constexpr double CountdownSeconds = 120; // level 3's Timer
constexpr long PlaythroughFrames = 7260; // the countdown runs out after about 7210 frames

static_assert(PlaythroughFrames / 60.0 > CountdownSeconds, "the playthrough outlasts the countdown");

std::string Content() {
    return std::string(BABYCARE_SOURCE_DIR) + "/content";
}

// The level's activity has been shown: its start is reported and its OnInit is on its way.
bool ActivityStarted() {
    Nook::ActivityManager* activities = Nook::ActivityManager::Claimed();
    return activities && activities->currentActivity &&
           activities->currentActivity->gameObject().ActiveInHierarchy();
}

// The current activity's countdown, found by name under it; null when it has none.
Timer* Countdown() {
    Nook::ActivityManager* activities = Nook::ActivityManager::Claimed();
    if (!activities || !activities->currentActivity) return nullptr;
    platform::Transform* timer = activities->currentActivity->transform().Find("Timer");
    return timer ? timer->gameObject().GetComponent<Timer>() : nullptr;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Level 3 under way, the mother walking and turning, past the fade-in (the HUD's tweens still
// playing and the countdown running). False, with the benchmark skipped, when it does not start.
bool PlayLevel3(testing_support::TestWorld& w, benchmark::State& state) {
    bench::SetUpAsTheGame(w);
    platform::Prefs::Global().SetInt("Activity", Level3);
    if (!w.Scenes().LoadScene("Gameplay")) {
        state.SkipWithError("Gameplay does not load");
        return false;
    }
    bench::WalkForwardTurning(w);
    if (!w.RunUntil(ActivityStarted, 10.0)) {
        state.SkipWithError("level 3 does not start");
        return false;
    }
    w.RunFrames(60);
    return true;
}

void BM_GameplayFrame(benchmark::State& state) {
    testing_support::TestWorld w(Content());
    if (!PlayLevel3(w, state)) return;
    Timer* countdown = Countdown();
    if (!countdown || !countdown->timerIsRunning) {
        state.SkipWithError("level 3's countdown does not run");
        return;
    }
    bench::MeasureFrames(w, state);
    // Above zero: every frame measured was one of the level in play.
    state.counters["countdown_left_s"] = countdown->timeRemaining;
    state.SetLabel("goal: p99 at most 100 us");
}
// 100 s of game time: the whole measurement stays inside level 3's 120-second countdown.
BENCHMARK(BM_GameplayFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCH_AT_MOST("BM_GameplayFrame", "p99_us", 100.0);

// The same frame with the mother's footsteps and her hand solver each switched on or off, to
// show what each costs: bit 0 keeps her feet stepping (prints, dust, sounds), bit 1 keeps her
// full-body solver with both hands on a two-handed hold.
void BM_GameplayFrameFeatures(benchmark::State& state) {
    const bool footsteps = state.range(0) & 1, hands = state.range(0) & 2;
    testing_support::TestWorld w(Content());
    if (!PlayLevel3(w, state)) return;
    platform::GameObject* mother = w.World().Find("Mother");
    if (!mother) {
        state.SkipWithError("no mother");
        return;
    }
    std::vector<StepTrigger*> feet;
    mother->GetComponentsInChildren(feet);
    for (StepTrigger* foot : feet)
        if (!footsteps) foot->gameObject().SetActive(false);
    std::vector<platform::FullBodyBipedIK*> solvers;
    mother->GetComponentsInChildren(solvers);
    for (platform::FullBodyBipedIK* solver : solvers)
        if (!hands) solver->SetEnabled(false);
    if (hands)
        if (platform::GameObject* hold = w.World().Find("Mother/Holds/Toy"))
            hold->GetComponent<Nook::StateIK>()->SetIk(true);
    bench::MeasureFrames(w, state);
    state.counters["feet"] = static_cast<double>(feet.size());
    state.SetLabel(std::string(footsteps ? "footsteps" : "no footsteps") + ", " +
                   (hands ? "hand IK" : "no hand IK"));
}
BENCHMARK(BM_GameplayFrameFeatures)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

// From asking the scene manager for the play scene to the end of the first frame in which
// level 3's activity has started (the House loads additively on the way), in a fresh engine
// each time, so that no asset is cached.
void BM_LevelLoad(benchmark::State& state) {
    std::vector<double> millis;
    double frames = 0;
    for (auto _ : state) {
        testing_support::TestWorld w(Content());
        bench::SetUpAsTheGame(w);
        platform::Prefs::Global().SetInt("Activity", Level3);
        const auto start = Clock::now();
        w.Scenes().LoadSceneAsync("Gameplay");
        int n = 0;
        for (; !ActivityStarted() && n < 600; ++n)
            w.Step();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!ActivityStarted()) {
            state.SkipWithError("level 3 did not start within 600 frames");
            return;
        }
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1e3);
        frames = n;
    }
    state.counters["median_ms"] = Median(millis);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    state.counters["frames"] = frames;
    state.SetLabel("goal: at most 100 ms");
}
BENCHMARK(BM_LevelLoad)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_LevelLoad", "median_ms", 100.0);

// Level 3 played out by the game binary, from its launch to its exit: she walks until the
// countdown runs out and the mission-failed panel shows. Game time is the frames it played.
void BM_Level3Playthrough(benchmark::State& state) {
    const std::string source = BABYCARE_SOURCE_DIR;
    for (auto _ : state) {
        testing_support::TempDir data;
        const bench::GameRun run = bench::RunGame(
            {"--headless", "--scene", "Gameplay", "--level", std::to_string(Level3), "--frames",
             std::to_string(PlaythroughFrames), "--input", source + "/bench/Level3Walk.input", "--content",
             source + "/content", "--data-dir", data.Path().string()});
        if (!run.Exited) {
            state.SkipWithError(("the game did not play level 3 out:\n" + run.Output).c_str());
            return;
        }
        std::ostringstream log;
        log << std::ifstream(data.File("babycare.log")).rdbuf();
        if (log.str().find("Level3 Activity Failed") == std::string::npos) {
            state.SkipWithError("the countdown did not run out: raise the playthrough's frames");
            return;
        }
        state.SetIterationTime(run.WallSeconds);
        const double gameSeconds = static_cast<double>(PlaythroughFrames) / 60.0;
        state.counters["times_real_time"] = gameSeconds / run.WallSeconds;
        state.counters["game_s"] = gameSeconds;
        state.counters["wall_ms"] = run.WallSeconds * 1e3;
        state.counters["game_peak_rss_MB"] = run.PeakMegabytes;
    }
    state.SetLabel("goal: at least 200 times real time, under 256 MB");
}
BENCHMARK(BM_Level3Playthrough)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCH_AT_LEAST("BM_Level3Playthrough", "times_real_time", 200.0);
BENCH_AT_MOST("BM_Level3Playthrough", "game_peak_rss_MB", 256.0);

} // namespace
