// The House in the play scene, headless: one frame with the mother walking and aiming (the interaction
// manager's ray every frame, the baby, the stations, physics), as a distribution; and a whole
// minute of play against the clock.

#include "Ratios.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // Forward with a slow turn: she walks the kitchen, bumps into things and aims at them.
    ScriptedInput walk;
    walk.Axis(0, 100000000, AxisId::Vertical, 1.0f).Axis(0, 100000000, AxisId::MouseX, 0.25f);
    w.Engine().System<InputSystem>().AttachScript(walk);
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
            for (nlohmann::json& c : o["components"])
                if (c.value("type", "") == "Nook::EnvironmentSceneLoadManager") c["sceneName"] = {name};
        std::ofstream(dir.Path() / "scenes" / (play + ".json")) << gameplay.dump();
    }
    std::string Content() const { return dir.Path().string(); }
    const std::string name;
    const std::string play;

  private:
    testing_support::TempDir dir;
};

// One headless frame as a distribution, with the median and the 99th percentile in us.
void MeasureFrames(testing_support::TestWorld& w, benchmark::State& state) {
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

void BM_HouseFrame(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadWalkingHouse(w, state)) return;
    MeasureFrames(w, state);
    state.SetLabel("goal: median at most 15 us, p99 at most 30 us");
}
BENCHMARK(BM_HouseFrame)->Unit(benchmark::kMicrosecond);

void BM_HouseFrameEightCopies(benchmark::State& state) {
    const ScaledHouse scaled(8);
    testing_support::TestWorld w(scaled.Content());
    if (!LoadWalkingHouse(w, state, scaled.play, scaled.name)) return;
    MeasureFrames(w, state);
}
BENCHMARK(BM_HouseFrameEightCopies)->Unit(benchmark::kMicrosecond);
BENCH_RATIO("BM_HouseFrameEightCopies", "BM_HouseFrame", 2.0);

// The peak resident memory of process `pid` so far, in kB (VmHWM), or -1 once it is gone.
long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The game's own peak memory for the same minute: the game binary (next to this one) plays
// it in a process of its own, so nothing the other benchmarks allocated counts. The kernel's
// maxrss of a forked child starts from this process's size, so the child's own high-water
// mark is read from /proc while it runs; it only grows, so the last reading is the peak.
double GamePeakMegabytes() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return -1;
    self[n] = 0;
    const std::string game = std::filesystem::path(self).parent_path() / "babycare";
    const std::string source = BABYCARE_SOURCE_DIR;
    testing_support::TempDir data;
    const std::string input = source + "/bench/HouseWalk.input", content = source + "/content";
    const std::string dataDir = data.Path().string();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(game.c_str(), game.c_str(), "--headless", "--scene", "Gameplay", "--frames", "3660", "--input",
              input.c_str(), "--content", content.c_str(), "--data-dir", dataDir.c_str(), nullptr);
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return -1;
        // Before the exec the child is still a copy of this process: wait for the game.
        char exe[4096];
        const ssize_t len = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1);
        if (len > 0 && std::string(exe, static_cast<std::size_t>(len)) == game)
            peak = std::max(peak, PeakKilobytes(pid));
        usleep(500);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || peak < 0) return -1;
    return static_cast<double>(peak) / 1024.0;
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
