// Start-up of the game binary, headless and in a window: from launch to the end of the
// splash's first frame, timed as the whole process (`--frames 1`, so its exit is included).

#include "GameProcess.hpp"
#include "Ratios.hpp"

#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Display {
    std::vector<std::string> Environment;
    const char* Name;
};

// SDL's offscreen driver gives a real GL context without any X server, as in the windowed
// tests; the desktop's own display where there is one.
std::vector<Display> Displays() {
    std::vector<Display> displays = {
        {{"-DISPLAY", "-WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"}, "offscreen"}};
    if (const char* x = std::getenv("DISPLAY"); x && *x)
        displays.push_back({{"-SDL_VIDEODRIVER"}, "DISPLAY"});
    return displays;
}

bench::GameRun RunFirstFrame(bool headless, const std::vector<std::string>& environment) {
    testing_support::TempDir data;
    std::vector<std::string> args = {"--frames",   "1",
                                     "--content",  std::string(BABYCARE_SOURCE_DIR) + "/content",
                                     "--data-dir", data.Path().string()};
    if (headless) args.insert(args.begin(), "--headless");
    return bench::RunGame(args, environment);
}

// A windowed run that could not open its window says so and plays headless instead.
bool OpenedAWindow(const bench::GameRun& run) {
    return run.Output.find("APP: no window") == std::string::npos;
}

void BM_StartUp(benchmark::State& state, bool headless) {
    std::vector<std::string> environment;
    if (!headless) {
        const std::vector<Display> displays = Displays();
        const auto usable = std::find_if(displays.begin(), displays.end(), [](const Display& d) {
            const bench::GameRun run = RunFirstFrame(false, d.Environment);
            return run.Exited && OpenedAWindow(run);
        });
        if (usable == displays.end()) {
            state.SkipWithError("no window can be opened here (neither SDL's offscreen driver nor $DISPLAY "
                                "gives one): the windowed start-up is not measured");
            return;
        }
        environment = usable->Environment;
        state.SetLabel(std::string("display: ") + usable->Name + "; goal: at most 500 ms");
    } else {
        state.SetLabel("goal: at most 100 ms");
    }
    std::vector<double> millis;
    for (auto _ : state) {
        const bench::GameRun run = RunFirstFrame(headless, environment);
        if (!run.Exited || (!headless && !OpenedAWindow(run))) {
            state.SkipWithError(("the game did not play its first frame:\n" + run.Output).c_str());
            return;
        }
        state.SetIterationTime(run.WallSeconds);
        millis.push_back(run.WallSeconds * 1e3);
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["max_ms"] = millis.back();
}
BENCHMARK_CAPTURE(BM_StartUp, headless, true)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, windowed, false)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_StartUp/headless", "median_ms", 100.0);
BENCH_AT_MOST("BM_StartUp/windowed", "median_ms", 500.0);

} // namespace
