#include "app/Session.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/window/WindowedRun.hpp"

#include <cstdio>
#include <filesystem>

namespace app {

namespace {

struct Counters : platform::LogSink {
    int warnings = 0;
    int errors = 0;
    void Write(platform::LogLevel level, std::string_view) override {
        if (level == platform::LogLevel::Warning) ++warnings;
        if (level == platform::LogLevel::Error) ++errors;
    }
};

std::string StartScene(platform::Engine& engine, const SessionConfig& config) {
    if (!config.Scene.empty()) return config.Scene;
    const auto& build = engine.Scenes().BuildScenes();
    return build.empty() ? std::string() : build.front();
}

void PrintSummary(platform::Engine& engine, const Counters& counters, long frames) {
    auto& world = engine.GetWorld();
    std::string scenes;
    for (auto& s : world.Scenes())
        if (s.get() != &world.KeptScene()) scenes += (scenes.empty() ? "" : ", ") + s->Name;
    std::printf("babycare: played %ld frames, %.1f s of game time\n", frames,
                engine.GetTime().TimeSinceStart());
    std::printf("babycare: scenes now loaded: %s; %zu objects\n", scenes.empty() ? "none" : scenes.c_str(),
                world.ObjectCount());
    std::printf("babycare: %d warnings, %d errors in the log\n", counters.warnings, counters.errors);
}

int RunHeadless(platform::Engine& engine, const SessionConfig& config, const Counters& counters) {
    constexpr double dt = 1.0 / 60.0;
    if (!config.Screenshot.empty())
        platform::LogWarning("APP: no screenshot without a window; " + config.Screenshot + " not written");
    const long frames = config.Frames ? *config.Frames : static_cast<long>(config.DemoSeconds / dt + 0.5);
    long ran = 0;
    for (; ran < frames && !engine.QuitRequested(); ++ran)
        engine.StepFrame(dt);
    PrintSummary(engine, counters, ran);
    return 0;
}

int RunWindowed(platform::Engine& engine, const SessionConfig& config, const Counters& counters) {
    const long frames = config.Frames ? *config.Frames : -1;
    const platform::WindowedRunResult run =
        platform::RunWindowedFrames(engine, config.Window, frames, config.Screenshot);
    if (!run.Opened) {
        platform::LogWarning("APP: no window; running headless");
        return RunHeadless(engine, config, counters);
    }
    PrintSummary(engine, counters, run.Frames);
    return 0;
}

} // namespace

int RunSession(const SessionConfig& config) {
    platform::ScriptedInput script;
    if (!config.InputFile.empty()) {
        std::string error;
        if (!platform::ScriptedInput::LoadFile(config.InputFile, script, error)) {
            std::fprintf(stderr, "babycare: %s\n", error.c_str());
            return 2;
        }
    }
    const std::string logFile = (std::filesystem::path(config.DataDir) / "babycare.log").string();
    if (!platform::Logger::Global().OpenFile(logFile))
        std::fprintf(stderr, "babycare: cannot write the log file %s\n", logFile.c_str());
    auto counters = std::make_shared<Counters>();
    const int sinkId = platform::Logger::Global().AddSink(counters);
    platform::Prefs::Global().Open((std::filesystem::path(config.DataDir) / "settings.json").string());

    platform::EngineOptions options;
    options.ContentDir = config.ContentDir;
    options.DataDir = config.DataDir;
    options.Headless = config.Headless;
    int status = 0;
    {
        platform::Engine engine(options);
        platform::ConnectUiToInput(engine);
        // Analytics events of this run go to the data folder.
        platform::Services::Global().Analytics = std::make_shared<platform::FileAnalytics>(
            (std::filesystem::path(config.DataDir) / "analytics.log").string());
        // Before the scene loads, so that its objects find the render system (null until a window opens).
        engine.System<platform::RenderSystem>();
        const std::string scene = StartScene(engine, config);
        if (scene.empty() || !engine.Scenes().LoadScene(scene)) {
            // The problems themselves are already in the log, one a line.
            std::fprintf(stderr, "babycare: cannot start: %s\n",
                         scene.empty() ? "the build lists no scene"
                                       : ("scene '" + scene + "' failed to load").c_str());
            status = 1;
        } else {
            SessionConfig run = config;
            if (!config.InputFile.empty()) {
                if (!run.Frames && run.Headless) run.Frames = script.LastFrame() + 1;
                engine.System<platform::InputSystem>().AttachScript(std::move(script));
            }
            if (config.Headless) std::printf("babycare: headless run of scene '%s'\n", scene.c_str());
            status = run.Headless ? RunHeadless(engine, run, *counters) : RunWindowed(engine, run, *counters);
            engine.GetWorld().BroadcastApplicationQuit();
        }
    }
    platform::Services::Global().Analytics = nullptr;
    platform::Logger::Global().RemoveSink(sinkId);
    platform::Logger::Global().OpenFile("");
    return status;
}

} // namespace app
