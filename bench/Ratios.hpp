#pragma once
// Goals measured as a ratio against a baseline in the same run. Each benchmark file names
// its pairs with BENCH_RATIO; the runner prints every ratio after the run and marks misses.

#include <string>
#include <vector>

namespace bench {

struct RatioGoal {
    std::string Measured;
    std::string Baseline;
    double AtMost;
};

std::vector<RatioGoal>& RatioGoals();
int AddRatioGoal(const char* measured, const char* baseline, double atMost);

// Counts heap allocations made by operator new in this process.
long long AllocationCount();

} // namespace bench

#define BENCH_RATIO_CAT2(a, b) a##b
#define BENCH_RATIO_CAT(a, b) BENCH_RATIO_CAT2(a, b)
#define BENCH_RATIO(measured, baseline, atMost)                                                              \
    static const int BENCH_RATIO_CAT(benchRatio_, __LINE__) =                                                \
        ::bench::AddRatioGoal(measured, baseline, atMost)
