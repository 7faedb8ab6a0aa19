// The whole campaign headless, as the end-to-end test plays it: from a fresh install through
// the splash, the menu and every level's scripted win to the nanny bought. One run in this
// process times every frame; the same benchmark run alone in a process of its own gives the
// peak memory of a process that does nothing but play the campaign.

#include "GameProcess.hpp"
#include "Ratios.hpp"

#include "babycare/GunMechanics.hpp"
#include "e2e/wins/Campaign.hpp"

#include <benchmark/benchmark.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Notes the frames in which a scene finished loading (a level's play scene and its House,
// the menus): the frames around them are the campaign's slowest by far.
constexpr std::uint64_t SceneChangeFrames = 8;

class LoadProbe : public platform::EngineSystem {
  public:
    platform::Engine* engine = nullptr;
    std::vector<std::uint64_t> Frames; // frame counts
    void OnPhase(platform::FramePhase) override {}
    void OnSceneLoaded(platform::Scene&) override { Frames.push_back(engine->GetTime().FrameCount()); }
};

void BM_CampaignHeadless(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> frames;
        frames.reserve(1 << 18);
        std::vector<bool> loading; // by frame, as in `frames`
        double gameSeconds = 0.0, wallSeconds = 0.0;
        // The level scripts assert as they play; their failures are caught here and reported.
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter catcher(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
            // Level 7's aim seeded, so that every run plays the same campaign.
            GunMechanics::FixedSeed = 16;
            house_test::Player p;
            LoadProbe& loads = p.w.Engine().System<LoadProbe>();
            loads.engine = &p.w.Engine();
            const std::uint64_t first = p.w.Time().FrameCount() + 1; // that of frames[0]
            p.w.FrameMicros = &frames;
            const auto start = Clock::now();
            house_test::wins::Campaign(p);
            wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            gameSeconds = p.w.Time().TimeSinceStart();
            // A change of scene takes a few frames: the play scene, its House five frames
            // later, then the level's objects starting; each has its frames either side.
            loading.assign(frames.size(), false);
            for (const std::uint64_t f : loads.Frames) // the splash loads before the first frame
                for (std::uint64_t k = f > first + SceneChangeFrames ? f - SceneChangeFrames : first;
                     k <= f + SceneChangeFrames; ++k)
                    if (k - first < frames.size()) loading[k - first] = true;
        }
        GunMechanics::FixedSeed.reset();
        for (int i = 0; i < failures.size(); ++i)
            if (failures.GetTestPartResult(i).failed()) {
                const testing::TestPartResult& f = failures.GetTestPartResult(i);
                const std::string where =
                    f.file_name() ? std::string(f.file_name()) + ":" + std::to_string(f.line_number()) + ": "
                                  : std::string();
                std::fprintf(stderr, "%s%s\n", where.c_str(), f.message());
                state.SkipWithError(("the campaign was not played through: " + where + f.message()).c_str());
                return;
            }
        double slowestPlay = 0.0;
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (!loading[i]) slowestPlay = std::max(slowestPlay, frames[i]);
        std::sort(frames.begin(), frames.end());
        double engine = 0.0;
        for (double f : frames)
            engine += f;
        state.SetIterationTime(wallSeconds);
        state.counters["game_s"] = gameSeconds;
        state.counters["wall_s"] = wallSeconds;
        state.counters["times_real_time"] = gameSeconds / wallSeconds;
        state.counters["frames"] = static_cast<double>(frames.size());
        // The frames themselves, without the player's own looking about between them.
        state.counters["frames_s"] = engine / 1e6;
        state.counters["median_frame_us"] = frames[frames.size() / 2];
        state.counters["p99_frame_us"] = frames[frames.size() * 99 / 100];
        state.counters["p999_frame_us"] = frames[frames.size() * 999 / 1000];
        state.counters["slowest_frame_ms"] = frames.back() / 1e3;
        // Away from the scene changes: the frames of play.
        state.counters["slowest_play_frame_ms"] = slowestPlay / 1e3;
        state.counters["scene_change_frames"] =
            static_cast<double>(std::count(loading.begin(), loading.end(), true));
        state.counters["frames_over_1ms"] =
            static_cast<double>(frames.end() - std::upper_bound(frames.begin(), frames.end(), 1000.0));
    }
    state.SetLabel("goal: at least 200 times real time, slowest frame under 1 ms");
}
BENCHMARK(BM_CampaignHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCH_AT_LEAST("BM_CampaignHeadless", "times_real_time", 200.0);
BENCH_AT_MOST("BM_CampaignHeadless", "slowest_frame_ms", 1.0);

// The benchmark above alone, in a process of its own: nothing else this program does counts
// against its memory.
void BM_CampaignPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const bench::GameRun run =
            bench::RunProgram(bench::BenchBinary(), {"--benchmark_filter=^BM_CampaignHeadless/"});
        if (!run.Exited || run.Output.find("BM_CampaignHeadless/iterations") == std::string::npos ||
            run.Output.find("ERROR OCCURRED") != std::string::npos) {
            state.SkipWithError(
                ("the campaign did not play through in its own process:\n" + run.Output).c_str());
            return;
        }
        state.SetIterationTime(run.WallSeconds);
        state.counters["peak_rss_MB"] = run.PeakMegabytes;
        state.counters["process_wall_s"] = run.WallSeconds;
    }
    state.SetLabel("goal: under 256 MB");
}
BENCHMARK(BM_CampaignPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_CampaignPeakMemory", "peak_rss_MB", 256.0);

} // namespace
