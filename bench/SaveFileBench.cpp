// The save file: the default record written to and read from its bytes, the codec work of
// every save and load. The file's own write (temporary file, flush, rename) is measured
// beside it without a goal, as it is the disk's time, not ours.

#include "Ratios.hpp"

#include "platform/nrbf/Reader.hpp"
#include "progress/SaveLoadData.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

void SetMicroseconds(benchmark::State& state, Clock::time_point start) {
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.counters["us"] = us / static_cast<double>(state.iterations());
}

void BM_SaveDefault(benchmark::State& state) {
    const GameData data = GameData::Default();
    const auto start = Clock::now();
    for (auto _ : state) {
        std::string bytes = SaveLoadData::Encode(data);
        benchmark::DoNotOptimize(bytes.data());
    }
    SetMicroseconds(state, start);
    state.SetLabel("goal: at most 20 us");
}
BENCHMARK(BM_SaveDefault);
BENCH_AT_MOST("BM_SaveDefault", "us", 20.0);

void BM_LoadDefault(benchmark::State& state) {
    const std::string bytes = SaveLoadData::Encode(GameData::Default());
    const auto start = Clock::now();
    for (auto _ : state) {
        GameData data;
        platform::nrbf::ReadError error;
        if (!SaveLoadData::Decode(bytes, data, error)) {
            state.SkipWithError(error.Message.c_str());
            return;
        }
        benchmark::DoNotOptimize(data.m_PlayerData.PlayerCoins);
    }
    SetMicroseconds(state, start);
    state.SetLabel("goal: at most 20 us");
}
BENCHMARK(BM_LoadDefault);
BENCH_AT_MOST("BM_LoadDefault", "us", 20.0);

void BM_SaveDefaultToFile(benchmark::State& state) {
    testing_support::TempDir dir;
    const std::string path = dir.File(SaveLoadData::fileName);
    const GameData data = GameData::Default();
    const auto start = Clock::now();
    for (auto _ : state)
        SaveLoadData::SaveData(data, path);
    SetMicroseconds(state, start);
}
BENCHMARK(BM_SaveDefaultToFile)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace
