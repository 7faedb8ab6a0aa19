// Level 1's intro cutscene in the play scene, headless: one evaluation of its timeline (every
// track and mixer, the subtitles on the HUD's label, the shots, the actor's pose), and a
// whole frame of the play scene while it plays.

#include "HeadlessFrames.hpp"
#include "Ratios.hpp"

#include "cutscene/TimelineManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Level 1 loaded with its intro just begun; null (and the benchmark skipped) otherwise.
platform::PlayableDirector* IntroPlaying(testing_support::TestWorld& w, benchmark::State& state) {
    bench::SetUpAsTheGame(w);
    platform::Prefs::Global().SetInt("Activity", 0);
    if (!w.Scenes().LoadScene("Gameplay")) {
        state.SkipWithError("Gameplay does not load");
        return nullptr;
    }
    auto playing = [] {
        Nook::TimelineManager* m = Nook::TimelineManager::Instance();
        return m && m->IsTimelinePlaying;
    };
    if (!w.RunUntil(playing, 10.0)) {
        state.SkipWithError("level 1's intro does not start");
        return nullptr;
    }
    return Nook::TimelineManager::Instance()->playableDirector.Get();
}

void Report(std::vector<double>& micros, benchmark::State& state) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

void BM_TimelineEvaluate(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    platform::PlayableDirector* intro = IntroPlaying(w, state);
    if (!intro) return;
    // Walked through the whole cutscene a frame at a time, so every clip and gap counts.
    const double length = intro->Duration() - 0.2;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    double t = 0.0;
    for (auto _ : state) {
        t = std::fmod(t + 1.0 / 60.0, length);
        const auto start = Clock::now();
        intro->SetTime(t);
        intro->Evaluate();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Report(micros, state);
    state.counters["tracks"] = static_cast<double>(intro->OutputNames().size());
    state.SetLabel("goal: median at most 50 us");
}
BENCHMARK(BM_TimelineEvaluate)->Iterations(6000)->Unit(benchmark::kMicrosecond);
BENCH_AT_MOST("BM_TimelineEvaluate", "median_us", 50.0);

void BM_CutsceneFrame(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    platform::PlayableDirector* intro = IntroPlaying(w, state);
    if (!intro) return;
    bench::MeasureFrames(w, state);
    // Still in the intro at the last frame measured: every frame was one of the cutscene.
    state.counters["intro_time_s"] = intro->Time();
    state.SetLabel("goal: p99 at most 150 us");
}
// 9 s of the 10-second intro.
BENCHMARK(BM_CutsceneFrame)->Iterations(540)->Unit(benchmark::kMicrosecond);
BENCH_AT_MOST("BM_CutsceneFrame", "p99_us", 150.0);

} // namespace
