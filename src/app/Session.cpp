#include "app/Session.hpp"

#include "app/WindowedRun.hpp"
#include "babycare/GunMechanics.hpp"
#include "babycare/PickableObjManager.hpp"
#include "core/GameManager.hpp"
#include "platform/app/Application.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/log/Log.hpp"
#include "platform/navigation/NavMeshDebugView.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Dialogs.hpp"
#include "platform/services/Network.hpp"
#include "platform/services/Notifications.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "player/CharacterController.hpp"
#include "progress/GameSettings.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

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

// Where the player stands and what she holds, so a replay's outcome reads from its output.
void PrintPlayer(platform::World& world) {
    platform::Transform* player = nullptr;
    if (auto* gm = Nook::GameManager::Claimed(); gm && gm->Player) player = gm->Player.Get();
    // The menu's display figure has the name but is nobody to play.
    if (!player)
        if (platform::GameObject* mother = world.Find("Mother");
            mother && mother->GetComponent<Nook::CharacterController>())
            player = &mother->transform();
    if (!player) {
        std::printf("babycare: no mother in the scene\n");
        return;
    }
    std::string held = "nothing";
    if (auto* hands = PickableObjManager::Claimed(); hands && hands->holdingObj) {
        held.clear();
        for (const auto& item : hands->PickedItems)
            if (item) held += (held.empty() ? "" : ", ") + item->Name();
        if (held.empty()) held = "nothing";
    }
    const glm::vec3 p = player->Position();
    std::printf("babycare: mother at (%.2f, %.2f, %.2f) holding %s\n", p.x, p.y, p.z, held.c_str());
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
    PrintPlayer(world);
}

// The outside services of a desktop run: nothing leaves the machine. Ads and dialogs are
// drawn by our UI; analytics and the reminder schedule are kept in the data folder.
void InstallDesktopServices(const std::string& dataDir) {
    auto& services = platform::Services::Global();
    const std::filesystem::path data(dataDir);
    services.Analytics = std::make_shared<platform::FileAnalytics>((data / "analytics.log").string());
    auto ads = std::make_shared<platform::OverlayAds>();
    services.Ads = ads;
    services.AdNetwork = ads;
    services.Dialogs = std::make_shared<platform::UiDialogs>();
    services.Notifications =
        std::make_shared<platform::FileNotifications>((data / "notifications.json").string());
    services.Network = std::make_shared<platform::DesktopNetworkState>();
    services.MoreApps = std::make_shared<platform::LoggingMoreApps>();
    services.Links = std::make_shared<platform::DesktopLinkOpener>();
}

int RunHeadless(platform::Engine& engine, const SessionConfig& config, const Counters& counters) {
    constexpr double dt = 1.0 / 60.0;
    if (!config.Screenshot.empty())
        platform::LogWarning("APP: no screenshot without a window; " + config.Screenshot + " not written");
    if (config.FrameStats) platform::LogWarning("APP: no frame stats without a window");
    const long frames = config.Frames ? *config.Frames : static_cast<long>(config.DemoSeconds / dt + 0.5);
    long ran = 0;
    for (; ran < frames && !engine.QuitRequested(); ++ran)
        engine.StepFrame(dt);
    PrintSummary(engine, counters, ran);
    return 0;
}

int RunWindowed(platform::Engine& engine, const SessionConfig& config, const Counters& counters) {
    // The N key shows the navmesh and the agents' paths.
    engine.System<platform::NavMeshDebugView>();
    WindowedRunOptions options;
    options.Window = config.Window;
    options.Frames = config.Frames ? *config.Frames : -1;
    options.Screenshot = config.Screenshot;
    options.Recording = !config.RecordFile.empty();
    options.FrameStats = config.FrameStats;
    const WindowedRunResult run = RunWindowedFrames(engine, options);
    if (!run.Opened) {
        platform::LogWarning("APP: no window; running headless");
        return RunHeadless(engine, config, counters);
    }
    PrintSummary(engine, counters, run.Frames);
    if (config.FrameStats) std::printf("%s\n", DescribeFrameStats(run.Stats).c_str());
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
    // Opened before anything loads, so a path we cannot write stops the run at once.
    std::ofstream recording;
    if (!config.RecordFile.empty()) {
        recording.open(config.RecordFile, std::ios::binary | std::ios::trunc);
        if (!recording) {
            std::fprintf(stderr, "babycare: %s: cannot be written\n", config.RecordFile.c_str());
            return 2;
        }
    }
    const std::string logFile = (std::filesystem::path(config.DataDir) / "babycare.log").string();
    if (!platform::Logger::Global().OpenFile(logFile))
        std::fprintf(stderr, "babycare: cannot write the log file %s\n", logFile.c_str());
    auto counters = std::make_shared<Counters>();
    const int sinkId = platform::Logger::Global().AddSink(counters);
    platform::Prefs::Global().Open((std::filesystem::path(config.DataDir) / "settings.json").string());
    if (config.Level) platform::Prefs::Global().SetInt("Activity", *config.Level);
    GunMechanics::FixedSeed = config.Seed;

    // A headless run has the screen a window of the asked size would have, so a recording
    // made in such a window places every finger on the same pixel when it is replayed.
    if (config.Headless) platform::Screen::Set(config.Window.Width, config.Window.Height);
    platform::EngineOptions options;
    options.ContentDir = config.ContentDir;
    options.DataDir = config.DataDir;
    options.Headless = config.Headless;
    int status = 0;
    {
        platform::Engine engine(options);
        platform::ConnectUiToInput(engine);
        InstallDesktopServices(config.DataDir);
        // The player's frame cap and volumes from the first frame (the splash's music too).
        progress::GameSettings::ApplyTo(engine);
        // Before the scene loads, so that its objects find the render system (null until a window opens).
        engine.System<platform::RenderSystem>();
        const std::string scene = StartScene(engine, config);
        if (const auto& problems = engine.Scenes().BuildErrors(); !problems.empty()) {
            // A build order with problems would send the level flow to the wrong scenes.
            std::fprintf(stderr, "babycare: cannot start: %s\n", problems.front().c_str());
            status = 1;
        } else if (scene.empty() || !engine.Scenes().LoadScene(scene)) {
            // The problems themselves are already in the log, one a line.
            std::fprintf(stderr, "babycare: cannot start: %s\n",
                         scene.empty() ? "the build lists no scene"
                                       : ("scene '" + scene + "' failed to load").c_str());
            status = 1;
        } else {
            SessionConfig run = config;
            platform::InputSystem& input = engine.System<platform::InputSystem>();
            if (!config.InputFile.empty()) {
                // One frame past the last, where what the script held is let go (a tap on its
                // last frame is released there, and its button clicks).
                if (!run.Frames && run.Headless) run.Frames = script.LastFrame() + 2;
                input.AttachScript(std::move(script));
            }
            std::unique_ptr<platform::InputRecorder> recorder;
            if (recording.is_open()) {
                recorder = std::make_unique<platform::InputRecorder>(recording);
                input.SetRecorder(recorder.get());
            }
            if (config.Headless) std::printf("babycare: headless run of scene '%s'\n", scene.c_str());
            status = run.Headless ? RunHeadless(engine, run, *counters) : RunWindowed(engine, run, *counters);
            if (recorder) {
                input.SetRecorder(nullptr);
                recorder->Finish();
                recording.close();
                if (!recording) {
                    std::fprintf(stderr, "babycare: %s: the recording could not be written whole\n",
                                 config.RecordFile.c_str());
                    status = 2;
                } else {
                    std::printf("babycare: recorded %ld frames to %s\n", recorder->Frames(),
                                config.RecordFile.c_str());
                }
            }
            engine.GetWorld().BroadcastApplicationQuit();
        }
    }
    platform::Services::Global() = {};
    platform::Logger::Global().RemoveSink(sinkId);
    platform::Logger::Global().OpenFile("");
    return status;
}

} // namespace app
