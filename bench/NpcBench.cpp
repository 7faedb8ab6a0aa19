// Level 6 headless, one frame at a time: Grandpa patrols the living room (walks, waits at his
// waypoints, looks and listens for her every frame) while the mother stands in the kitchen,
// as a distribution. A chase ends in a catch that ends the level, so it cannot be measured
// over a long run; the patrol is the frame the level spends its time in.

#include "HeadlessFrames.hpp"
#include "Ratios.hpp"

#include "platform/prefs/Prefs.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_NpcFrame(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    bench::SetUpAsTheGame(w);
    platform::Prefs::Global().SetInt("Activity", 5);
    if (!w.Scenes().LoadScene("Gameplay") ||
        !w.RunUntil([&] { return w.World().Find("Activities/Level6/Grandpa") != nullptr; }, 6.0)) {
        state.SkipWithError("level 6 does not load");
        return;
    }
    w.RunFrames(60);
    bench::MeasureFrames(w, state);
    if (!w.World().Find("Activities/Level6/Grandpa")) state.SkipWithError("Grandpa stopped patrolling");
    state.SetLabel("goal: p99 at most 150 us");
}
BENCHMARK(BM_NpcFrame)->Unit(benchmark::kMicrosecond);
BENCH_AT_MOST("BM_NpcFrame", "p99_us", 150.0);

} // namespace
