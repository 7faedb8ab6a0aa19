#include "Ratios.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <set>

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace bench {

std::vector<RatioGoal>& RatioGoals() {
    static std::vector<RatioGoal> goals;
    return goals;
}

int AddRatioGoal(const char* measured, const char* baseline, double atMost) {
    RatioGoals().push_back({measured, baseline, atMost});
    return 0;
}

long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

} // namespace bench

namespace {

// Console output as usual, plus the time of every run kept for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the median stands for the benchmark; otherwise its one run does.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                times[r.run_name.str()] = r.GetAdjustedCPUTime();
            else if (r.run_type == Run::RT_Iteration && !medians.count(r.run_name.str()))
                times[r.run_name.str()] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate) medians.insert(r.run_name.str());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::set<std::string> medians;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool header = false;
    for (const auto& g : bench::RatioGoals()) {
        auto m = reporter.times.find(g.Measured);
        auto b = reporter.times.find(g.Baseline);
        if (m == reporter.times.end() || b == reporter.times.end() || b->second <= 0) continue;
        if (!header) {
            std::printf("\n%-44s %-36s %8s %8s\n", "measured", "baseline", "ratio", "goal");
            header = true;
        }
        const double ratio = m->second / b->second;
        std::printf("%-44s %-36s %8.3f %8.2f %s\n", g.Measured.c_str(), g.Baseline.c_str(), ratio, g.AtMost,
                    ratio <= g.AtMost ? "ok" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
