// Where the slow headless House frames spend their time: a probe system that runs first in
// every phase stamps the clock, so each frame splits into buckets (input and fixed updates,
// physics steps, update and late update, animation, ..., end of frame). The counters give,
// for each bucket, its mean in the slowest 1% of frames against its mean in the median
// half and its own 99th percentile, and how many fixed steps and allocations the slow
// frames had.

#include "Ratios.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <numeric>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

constexpr std::size_t PhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;
constexpr const char* BucketNames[PhaseCount + 1] = {
    "input_fixedupdate", "physics", "update", "animation", "ik", "timeline", "camera", "ui", "render", "end"};

// Runs first in each phase and notes when each phase began (the first fixed step's, for
// physics, and how many fixed steps the frame took).
class PhaseProbe : public EngineSystem {
  public:
    static constexpr int Order = -1000;
    std::array<Clock::time_point, PhaseCount> Started{};
    int FixedSteps = 0;
    void OnPhase(FramePhase phase) override {
        const auto i = static_cast<std::size_t>(phase);
        if (phase == FramePhase::PhysicsStep && FixedSteps++ > 0) return;
        Started[i] = Clock::now();
    }
};

struct FrameRecord {
    double Total = 0.0;                      // us
    std::array<double, PhaseCount> Bucket{}; // us from each phase's start to the next's
    int FixedSteps = 0;
    long long Allocations = 0;
};

void BM_HouseFrameTail(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!w.Scenes().LoadScene("House")) {
        state.SkipWithError("House does not load");
        return;
    }
    // As the House frame benchmark walks: forward with a slow turn.
    ScriptedInput walk;
    walk.Axis(0, 100000000, AxisId::Vertical, 1.0f).Axis(0, 100000000, AxisId::MouseX, 0.25f);
    w.Engine().System<InputSystem>().AttachScript(walk);
    PhaseProbe& probe = w.Engine().System<PhaseProbe>();
    w.RunFrames(60);

    std::vector<FrameRecord> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        probe.FixedSteps = 0;
        const long long allocations = bench::AllocationCount();
        const auto start = Clock::now();
        w.Step();
        const auto end = Clock::now();
        FrameRecord r;
        r.Total = std::chrono::duration<double, std::micro>(end - start).count();
        r.FixedSteps = probe.FixedSteps;
        r.Allocations = bench::AllocationCount() - allocations;
        // A phase that did not run this frame (physics without a fixed step) takes the time of
        // the one before it; its bucket is zero.
        auto startOf = [&](std::size_t i) {
            if (i == static_cast<std::size_t>(FramePhase::PhysicsStep) && r.FixedSteps == 0)
                return probe.Started[i + 1];
            return probe.Started[i];
        };
        for (std::size_t i = 0; i < PhaseCount; ++i) {
            const Clock::time_point from = i == 0 ? start : startOf(i);
            const Clock::time_point to = i + 1 < PhaseCount ? startOf(i + 1) : end;
            r.Bucket[i] = std::max(0.0, std::chrono::duration<double, std::micro>(to - from).count());
        }
        frames.push_back(r);
    }
    if (frames.size() < 200) return;
    std::vector<std::size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return frames[a].Total < frames[b].Total; });
    const std::size_t n = order.size();
    const std::size_t tailFrom = n - std::max<std::size_t>(1, n / 100);
    auto meanOver = [&](std::size_t from, std::size_t to, auto&& value) {
        double sum = 0.0;
        for (std::size_t k = from; k < to; ++k)
            sum += value(frames[order[k]]);
        return sum / static_cast<double>(to - from);
    };
    state.counters["median_us"] = frames[order[n / 2]].Total;
    state.counters["p99_us"] = frames[order[tailFrom]].Total;
    for (std::size_t i = 0; i < PhaseCount; ++i) {
        const std::string name = BucketNames[i];
        state.counters["tail_" + name] =
            meanOver(tailFrom, n, [i](const FrameRecord& r) { return r.Bucket[i]; });
        state.counters["mid_" + name] =
            meanOver(n / 4, 3 * n / 4, [i](const FrameRecord& r) { return r.Bucket[i]; });
        // The bucket's own 99th percentile over all frames: a bucket whose tail is its own
        // shows it here, while noise that slows a whole frame spreads over every bucket.
        std::vector<double> own(n);
        for (std::size_t k = 0; k < n; ++k)
            own[k] = frames[k].Bucket[i];
        std::nth_element(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(tailFrom), own.end());
        state.counters["p99_" + name] = own[tailFrom];
    }
    state.counters["tail_fixed_steps"] =
        meanOver(tailFrom, n, [](const FrameRecord& r) { return double(r.FixedSteps); });
    state.counters["mid_fixed_steps"] =
        meanOver(n / 4, 3 * n / 4, [](const FrameRecord& r) { return double(r.FixedSteps); });
    state.counters["tail_allocs"] =
        meanOver(tailFrom, n, [](const FrameRecord& r) { return double(r.Allocations); });
    state.counters["mid_allocs"] =
        meanOver(n / 4, 3 * n / 4, [](const FrameRecord& r) { return double(r.Allocations); });
    state.SetLabel("where the slowest 1% of frames spend their time, against the median half");
}
BENCHMARK(BM_HouseFrameTail)->Unit(benchmark::kMicrosecond)->Iterations(6000);

} // namespace
