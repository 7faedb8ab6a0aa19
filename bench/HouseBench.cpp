// The House in the play scene, headless: one frame with the mother walking and aiming (the interaction
// manager's ray every frame, the baby, the stations, physics), as a distribution; and a whole
// minute of play against the clock.

#include "GameProcess.hpp"
#include "HeadlessFrames.hpp"
#include "Ratios.hpp"

#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

using namespace platform;
using Clock = std::chrono::steady_clock;

// The play scene `play` with its House environment, once the level has started.
bool LoadWalkingHouse(testing_support::TestWorld& w, benchmark::State& state,
                      const std::string& play = "Gameplay", const std::string& house = "House") {
    if (!w.Scenes().LoadScene(play) ||
        !w.RunUntil([&] { return w.Scenes().GetSceneByName(house) != nullptr; }, 5.0)) {
        state.SkipWithError("the play scene and the House do not load");
        return false;
    }
    // She walks the kitchen, bumps into things and aims at them.
    bench::WalkForwardTurning(w);
    w.RunFrames(60);
    return true;
}

// The House with `copies - 1` more copies of its rooms, furniture, toys and stations side by
// side, 40 m apart (one baby and activity table; the play scene's one mother, camera rig, HUD
// and managers), written as scenes/HouseN.json with a play scene scenes/GameplayN.json that
// loads it, in a content folder that links everything else to the real content.
class ScaledHouse {
  public:
    explicit ScaledHouse(int copies)
        : name("House" + std::to_string(copies)), play("Gameplay" + std::to_string(copies)) {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(BABYCARE_SOURCE_DIR) / "content";
        for (const auto& entry : fs::directory_iterator(content))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), dir.Path() / entry.path().filename());
        fs::create_directories(dir.Path() / "scenes");
        std::ifstream in(content / "scenes" / "House.json");
        nlohmann::json house = nlohmann::json::parse(in);
        static const std::set<std::string> copied = {
            "Floor", "Walls", "Furniture", "Crib", "Baby Chair", "MilkStation", "WashStation", "Environment"};
        static const std::set<std::string> copiedTemplates = {"Bottle", "Pacifier", "Plane", "Train", "Bear"};
        nlohmann::json& objects = house["objects"];
        const nlohmann::json originals = objects;
        for (int k = 1; k < copies; ++k)
            for (const nlohmann::json& o : originals) {
                if (!copied.count(o.value("name", "")) && !copiedTemplates.count(o.value("template", "")))
                    continue;
                nlohmann::json copy = o;
                nlohmann::json position = o.value("position", nlohmann::json::array({0, 0, 0}));
                position[0] = position[0].get<double>() + 40.0 * k;
                copy["position"] = position;
                objects.push_back(copy);
            }
        std::ofstream(dir.Path() / "scenes" / (name + ".json")) << house.dump();

        std::ifstream playIn(content / "scenes" / "Gameplay.json");
        nlohmann::json gameplay = nlohmann::json::parse(playIn);
        for (nlohmann::json& o : gameplay["objects"])
            if (o.contains("components"))
                for (nlohmann::json& c : o["components"])
                    if (c.value("type", "") == "Nook::EnvironmentSceneLoadManager")
                        c["sceneName"] = nlohmann::json::array({name});
        std::ofstream(dir.Path() / "scenes" / (play + ".json")) << gameplay.dump();
    }
    std::string Content() const { return dir.Path().string(); }
    const std::string name;
    const std::string play;

  private:
    testing_support::TempDir dir;
};

void BM_HouseFrame(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadWalkingHouse(w, state)) return;
    bench::MeasureFrames(w, state);
    state.SetLabel("goal: median at most 15 us, p99 at most 30 us");
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond);

// Heap allocations in the steady House frame: none should be made once the level is under
// way (a walking, aiming mother, the HUD and physics).
void BM_HouseFrameAllocations(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadWalkingHouse(w, state)) return;
    w.RunFrames(600);
    long long frames = 0;
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        w.Step();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(std::max(frames, 1LL));
    state.SetLabel("goal: 0");
}
BENCHMARK(BM_HouseFrameAllocations)->Unit(benchmark::kMicrosecond);

void BM_HouseFrameEightCopies(benchmark::State& state) {
    const ScaledHouse scaled(8);
    testing_support::TestWorld w(scaled.Content());
    if (!LoadWalkingHouse(w, state, scaled.play, scaled.name)) return;
    bench::MeasureFrames(w, state);
}
BENCHMARK(BM_HouseFrameEightCopies)->Unit(benchmark::kMicrosecond);
BENCH_RATIO("BM_HouseFrameEightCopies", "BM_HouseFrame", 2.0);

// The game's own peak memory for the same minute, played by the game binary in a process of
// its own.
double GamePeakMegabytes() {
    const std::string source = BABYCARE_SOURCE_DIR;
    testing_support::TempDir data;
    const bench::GameRun run = bench::RunGame({"--headless", "--scene", "Gameplay", "--frames", "3660",
                                               "--input", source + "/bench/HouseWalk.input", "--content",
                                               source + "/content", "--data-dir", data.Path().string()});
    return run.Exited ? run.PeakMegabytes : -1;
}

void BM_HouseMinuteHeadless(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
        if (!LoadWalkingHouse(w, state)) return;
        const auto start = Clock::now();
        w.RunFrames(3600);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["times_real_time"] = 60.0 / seconds;
    }
    const double peak = GamePeakMegabytes();
    if (peak < 0) state.SkipWithError("the game did not play the minute");
    state.counters["game_peak_rss_MB"] = peak;
    state.SetLabel("goal: at least 50 times real time, under 256 MB");
}
BENCHMARK(BM_HouseMinuteHeadless)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
