#pragma once
// Goals measured against a baseline in the same run. Each benchmark file names its pairs
// with BENCH_RATIO (measured / baseline), BENCH_DIFFERENCE (measured minus baseline, in ns)
// or BENCH_SLOPE (cost per item between two sizes of one benchmark); the runner prints them
// after the run, each with its spread across repetitions, and marks misses.
//
// Figures that only mean something in absolute terms (a level's load in ms, the game's peak
// memory in MB) are a benchmark's counters; BENCH_AT_MOST / BENCH_AT_LEAST give one counter
// a goal, printed the same way from the counter's median over repetitions.

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

struct RatioGoal {
    std::string Measured;
    std::string Baseline;
    double AtMost;
};

struct DifferenceReport {
    std::string Measured;
    std::string Baseline;
};

struct SlopeReport {
    std::string Large; // the benchmark run at LargeCount items
    std::string Small; // the same at SmallCount items
    double LargeCount;
    double SmallCount;
};

// A goal on one counter of a benchmark, named as "BM_Function" or "BM_Function/args".
struct CounterGoal {
    std::string Benchmark;
    std::string Counter;
    double Limit;
    bool AtLeast; // false: the counter must be at most Limit
};

std::vector<RatioGoal>& RatioGoals();
std::vector<DifferenceReport>& DifferenceReports();
std::vector<SlopeReport>& SlopeReports();
int AddRatioGoal(const char* measured, const char* baseline, double atMost);
int AddDifference(const char* measured, const char* baseline);
int AddSlope(const char* large, const char* small, double largeCount, double smallCount);
std::vector<CounterGoal>& CounterGoals();
int AddCounterGoal(const char* benchmark, const char* counter, double limit, bool atLeast);

// Counts heap allocations made by operator new in this process.
long long AllocationCount();
// The size of the last allocation made by operator new (a coroutine frame, just after a call).
std::size_t LastAllocationSize();

} // namespace bench

#define BENCH_RATIO_CAT2(a, b) a##b
#define BENCH_RATIO_CAT(a, b) BENCH_RATIO_CAT2(a, b)
#define BENCH_RATIO(measured, baseline, atMost)                                                              \
    static const int BENCH_RATIO_CAT(benchRatio_, __LINE__) =                                                \
        ::bench::AddRatioGoal(measured, baseline, atMost)
#define BENCH_DIFFERENCE(measured, baseline)                                                                 \
    static const int BENCH_RATIO_CAT(benchDifference_, __LINE__) = ::bench::AddDifference(measured, baseline)
#define BENCH_SLOPE(large, small, largeCount, smallCount)                                                    \
    static const int BENCH_RATIO_CAT(benchSlope_, __LINE__) =                                                \
        ::bench::AddSlope(large, small, largeCount, smallCount)
#define BENCH_AT_MOST(benchmark, counter, limit)                                                             \
    static const int BENCH_RATIO_CAT(benchGoal_, __LINE__) =                                                 \
        ::bench::AddCounterGoal(benchmark, counter, limit, false)
#define BENCH_AT_LEAST(benchmark, counter, limit)                                                            \
    static const int BENCH_RATIO_CAT(benchGoal_, __LINE__) =                                                 \
        ::bench::AddCounterGoal(benchmark, counter, limit, true)
