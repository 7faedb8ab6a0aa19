/*
 * Sets up and tears down the engine around a test and steps it by a frame time the caller chooses.
 * The stepping helpers all go through StepOne, so frame timing covers them alike. Scene and
 * template fixtures go into the temporary content folder, which the engine is pointed at only when
 * the caller gave no other folder.
 */
#include "support/TestWorld.hpp"

#include "app/GameApp.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/Probes.hpp"

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    path = fs::temp_directory_path() / ("babycare-test-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++) + "-" + std::to_string(rd()));
    fs::create_directories(path);
}

TempDir::~TempDir() {
    // With an error code, a folder that cannot be removed is ignored instead of throwing from the
    // destructor.
    std::error_code ec;
    fs::remove_all(path, ec);
}

std::string ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string TempDir::Write(const std::string& relative, const std::string& text) const {
    const fs::path p = path / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
}

// The content member is declared before contentDir, so its folder already exists when this
// initializer reads the path.
TestWorld::TestWorld(std::string dir) : contentDir(dir.empty() ? content.Path().string() : std::move(dir)) {
    app::RegisterAllTypes();
    RegisterTestTypes();
    Journal().clear();
    log = std::make_unique<platform::LogCapture>();
    platform::Prefs::Global().Open(data.File("settings.json"));
    platform::EngineOptions options;
    options.ContentDir = contentDir;
    options.DataDir = data.Path().string();
    options.Headless = true;
    engine = std::make_unique<platform::Engine>(options);
}

TestWorld::~TestWorld() {
    // The engine goes first, so the preferences are still open while it shuts down.
    engine.reset();
    platform::Prefs::Global().Close();
}

void TestWorld::StepOne(double dt) {
    if (!FrameMicros) {
        engine->StepFrame(dt);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    engine->StepFrame(dt);
    FrameMicros->push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
}

void TestWorld::RunFrames(int n, double dt) {
    for (int i = 0; i < n; ++i)
        StepOne(dt);
}

void TestWorld::RunFor(double seconds, double dt) {
    // Rounds to the nearest whole frame: 1 s at 1/60 gives about 60.5, cut to 60.
    const int frames = static_cast<int>(seconds / dt + 0.5);
    RunFrames(frames, dt);
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double limitSeconds, double dt) {
    double t = 0;
    // The condition is checked before the limit, so one met by the last step still counts, and one
    // that already holds runs no frame.
    while (!done()) {
        if (t >= limitSeconds) return false;
        StepOne(dt);
        t += dt;
    }
    return true;
}

std::string TestWorld::WriteScene(const std::string& name, const std::string& json) {
    content.Write("scenes/" + name + ".json", json);
    return name;
}

std::string TestWorld::WriteTemplate(const std::string& name, const std::string& json) {
    content.Write("templates/" + name + ".json", json);
    return name;
}

} // namespace testing_support
