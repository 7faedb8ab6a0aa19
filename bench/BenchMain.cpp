/*
 * Runs the registered benchmarks and, after the usual console output, prints tables that compare
 * them with each other and with fixed limits. The replaced global allocation operators count heap
 * use for benchmarks that report it. Goals and reports are collected through the Add functions,
 * which have to run before main reaches its tables. The reporter stores times and counters per
 * repetition; main then looks them up by name, pairs repetitions by index and prints median,
 * minimum and maximum. A row whose benchmark gave no result is left out, and a missed goal is
 * printed without changing the exit code.
 */
#include "Ratios.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

// Kept out of line: inlined into the standard allocators, GCC would see malloc paired with
// delete and warn about a mismatch that is not there.
namespace {
// Constant-initialized, so allocations made by static initializers before main already find a
// valid counter.
std::atomic<long long> g_allocations{0};
std::atomic<std::size_t> g_lastSize{0};
} // namespace

// Records the size as well as the count, which the array form does not; coroutine frames are
// allocated through here, so their size can be read back. The one-byte minimum matters because
// malloc(0) may return null, which would be taken for exhaustion and throw.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    g_lastSize.store(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// All four delete forms end in free, because both new forms take their memory from malloc.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

// The list is built on the first call, so a static initializer in another file can register a goal
// whatever order the files are initialized in. The other three lists work the same way.
std::vector<RatioGoal>& RatioGoals() {
    static std::vector<RatioGoal> goals;
    return goals;
}

int AddRatioGoal(const char* measured, const char* baseline, double atMost) {
    RatioGoals().push_back({measured, baseline, atMost});
    return 0;
}

std::vector<DifferenceReport>& DifferenceReports() {
    static std::vector<DifferenceReport> reports;
    return reports;
}

int AddDifference(const char* measured, const char* baseline) {
    DifferenceReports().push_back({measured, baseline});
    return 0;
}

std::vector<SlopeReport>& SlopeReports() {
    static std::vector<SlopeReport> reports;
    return reports;
}

int AddSlope(const char* large, const char* small, double largeCount, double smallCount) {
    SlopeReports().push_back({large, small, largeCount, smallCount});
    return 0;
}

std::vector<CounterGoal>& CounterGoals() {
    static std::vector<CounterGoal> goals;
    return goals;
}

int AddCounterGoal(const char* benchmark, const char* counter, double limit, bool atLeast) {
    CounterGoals().push_back({benchmark, counter, limit, atLeast});
    return 0;
}

// The total runs from process start and covers all threads, so callers subtract two readings.
long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

std::size_t LastAllocationSize() {
    return g_lastSize.load(std::memory_order_relaxed);
}

} // namespace bench

namespace {

// Console output as usual, plus the CPU time (ns) and the counters of every repetition kept
// for the tables. Counters are kept under the name without the run's settings
// ("/iterations:N", "/manual_time"), so that a goal names the benchmark as it is written.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Keyed by the full run name, settings included, unlike `counters`. Values are appended in the
    // order reported, which PerRound relies on.
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, std::map<std::string, std::vector<double>>> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
                // The adjusted time is in the run's own unit; dividing by the multiplier gives
                // seconds. For 2.5 ms: 2.5 / 1e3 * 1e9 = 2,500,000 ns.
                times[r.run_name.str()].push_back(r.GetAdjustedCPUTime() /
                                                  benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9);
                const std::string name =
                    r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
                for (const auto& [counter, value] : r.counters)
                    counters[name][counter].push_back(value.value);
            }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Takes a copy because it sorts. The vector must not be empty, or n / 2 - 1 wraps around. For {10,
// 1, 4, 2} the middle pair 2 and 4 gives 3.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Repetition i of every benchmark ran in the same round (interleaved runs shuffle the order
// within each round), so a figure per round pairs runs made under the same machine load.
template <class F>
std::vector<double> PerRound(const std::vector<double>& a, const std::vector<double>& b, F f) {
    std::vector<double> out;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        out.push_back(f(a[i], b[i]));
    return out;
}

struct Spread {
    double Median, Low, High;
};
Spread SpreadOf(const std::vector<double>& v) {
    return {Median(v), *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Null means the name was filtered out, misspelt or had no successful run. A non-null result
    // has at least one value, as Median needs.
    auto found = [&](const std::string& name) -> const std::vector<double>* {
        auto it = reporter.times.find(name);
        return it == reporter.times.end() || it->second.empty() ? nullptr : &it->second;
    };
    bool header = false;
    for (const auto& g : bench::RatioGoals()) {
        const auto* m = found(g.Measured);
        const auto* b = found(g.Baseline);
        if (!m || !b) continue;
        if (!header) {
            std::printf("\n%-44s %-40s %8s %17s %6s  (median of %zu rounds, min-max)\n", "measured",
                        "baseline", "ratio", "spread", "goal", m->size());
            header = true;
        }
        // The ratio is formed per round before the median is taken, so a round slowed as a whole
        // largely cancels out: 120 ns against 100 ns and 240 against 200 both give 1.2.
        const Spread s = SpreadOf(PerRound(*m, *b, [](double x, double y) { return y > 0 ? x / y : 0.0; }));
        std::printf("%-44s %-40s %8.3f %8.3f-%-8.3f %6.2f %s\n", g.Measured.c_str(), g.Baseline.c_str(),
                    s.Median, s.Low, s.High, g.AtMost, s.Median <= g.AtMost ? "ok" : "MISSED");
    }
    header = false;
    for (const auto& d : bench::DifferenceReports()) {
        const auto* m = found(d.Measured);
        const auto* b = found(d.Baseline);
        if (!m || !b) continue;
        if (!header) {
            std::printf("\n%-44s %-40s %10s %21s\n", "measured", "minus baseline", "ns", "spread");
            header = true;
        }
        const Spread s = SpreadOf(PerRound(*m, *b, [](double x, double y) { return x - y; }));
        std::printf("%-44s %-40s %10.1f %10.1f-%-10.1f\n", d.Measured.c_str(), d.Baseline.c_str(), s.Median,
                    s.Low, s.High);
    }
    header = false;
    for (const auto& sl : bench::SlopeReports()) {
        const auto* large = found(sl.Large);
        const auto* small = found(sl.Small);
        if (!large || !small) continue;
        if (!header) {
            std::printf("\n%-44s %-40s %10s %21s\n", "slope of", "against", "ns/item", "spread");
            header = true;
        }
        // Subtracting the small run removes the cost common to both sizes. With counts 10000 and
        // 100 and times of 1,090,000 and 100,000 ns, 990,000 / 9900 gives 100 ns per item.
        const double items = sl.LargeCount - sl.SmallCount;
        const Spread s =
            SpreadOf(PerRound(*large, *small, [&](double x, double y) { return (x - y) / items; }));
        std::printf("%-44s %-40s %10.3f %10.3f-%-10.3f\n", sl.Large.c_str(), sl.Small.c_str(), s.Median,
                    s.Low, s.High);
    }
    header = false;
    for (const auto& g : bench::CounterGoals()) {
        const auto bm = reporter.counters.find(g.Benchmark);
        if (bm == reporter.counters.end()) continue;
        const auto values = bm->second.find(g.Counter);
        if (values == bm->second.end() || values->second.empty()) continue;
        if (!header) {
            std::printf("\n%-44s %-24s %12s %25s %14s  (median of rounds, min-max)\n", "benchmark", "counter",
                        "value", "spread", "goal");
            header = true;
        }
        const Spread s = SpreadOf(values->second);
        const bool met = g.AtLeast ? s.Median >= g.Limit : s.Median <= g.Limit;
        std::printf("%-44s %-24s %12.3f %12.3f-%-12.3f %s %-10g %s\n", g.Benchmark.c_str(), g.Counter.c_str(),
                    s.Median, s.Low, s.High, g.AtLeast ? ">=" : "<=", g.Limit, met ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
