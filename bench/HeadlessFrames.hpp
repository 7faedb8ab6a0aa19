#pragma once
// Shared by the benchmarks of a headless frame: the walk the mother plays while they
// measure, and one frame measured as a distribution.

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The systems a headless run of the game sets up before its first scene loads (the HUD's
// input, the null renderer), so that the world steps the frame the game steps.
inline void SetUpAsTheGame(testing_support::TestWorld& w) {
    platform::ConnectUiToInput(w.Engine());
    w.Engine().System<platform::RenderSystem>();
}

// Forward with a slow turn, for as long as any benchmark runs: she walks the room, bumps
// into things and aims at them.
inline void WalkForwardTurning(testing_support::TestWorld& w) {
    platform::ScriptedInput walk;
    walk.Axis(0, 100000000, platform::AxisId::Vertical, 1.0f)
        .Axis(0, 100000000, platform::AxisId::MouseX, 0.25f);
    w.Engine().System<platform::InputSystem>().AttachScript(walk);
}

// One headless frame per iteration, as a distribution: the median and the 99th percentile
// in us, and the objects of the world.
inline void MeasureFrames(testing_support::TestWorld& w, benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> micros;
    micros.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = Clock::now();
        w.Step();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["objects"] = static_cast<double>(w.World().ObjectCount());
}

} // namespace bench
