/*
 * Takes the program from its arguments to an exit status. RunGame parses the command line,
 * registers the types, finds the content folder, and then either checks the content or fills a
 * SessionConfig and hands it to RunSession. Types are registered before any content is loaded, on
 * both paths. The content check builds its own engine and ends before a data folder is looked for
 * or created.
 */
#include "app/GameApp.hpp"

#include "ads/AdsTypes.hpp"
#include "app/CommandLine.hpp"
#include "app/Session.hpp"
#include "babycare/BabycareTypes.hpp"
#include "core/CoreTypes.hpp"
#include "cutscene/CutsceneTypes.hpp"
#include "guidance/GuidanceTypes.hpp"
#include "level/LevelTypes.hpp"
#include "npc/NpcTypes.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/scene/SceneManager.hpp"
#include "player/PlayerTypes.hpp"
#include "progress/ProgressTypes.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app {

// The one place that knows every folder: a new subsystem adds its own line here.
void RegisterAllTypes() {
    auto& registry = platform::TypeRegistry::Global();
    platform::RegisterPlatformTypes(registry);
    Nook::RegisterCoreTypes(registry);
    Nook::RegisterLevelTypes(registry);
    Nook::RegisterPlayerTypes(registry);
    RegisterBabycareTypes(registry);
    RegisterProgressTypes(registry);
    Nook::RegisterCutsceneTypes(registry);
    RegisterGuidanceTypes(registry);
    Nook::RegisterNpcTypes(registry);
    RegisterAdsTypes(registry);
}

// Follows Linux's link to the running program, so the result does not depend on where the program
// was started; if the link cannot be read, the working directory stands in.
static fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

std::string FindContentDir(const std::string& given) {
    // A given folder is returned unchecked and never replaced by another; RunGame tests it for
    // build.json and reports it by name.
    if (!given.empty()) return given;
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("BABYCARE_CONTENT"); env && *env) candidates.emplace_back(env);
    candidates.emplace_back("content");
    const fs::path exeDir = ExecutableDir();
    candidates.push_back(exeDir / "content");
    // Covers a program in a build folder: for /x/build/babycare the two entries are
    // /x/build/content and /x/content.
    candidates.push_back(exeDir.parent_path() / "content");
    candidates.push_back(fs::path(BABYCARE_SOURCE_DIR) / "content");
    std::error_code ec;
    // The first folder holding a build.json wins, so a BABYCARE_CONTENT without one is passed
    // over. With the error code, a path that cannot be examined counts as a miss instead of
    // throwing.
    for (const fs::path& p : candidates)
        if (fs::exists(p / "build.json", ec)) return p.string();
    return "content";
}

std::string FindDataDir(const std::string& given) {
    std::string dir = given;
    if (dir.empty()) {
        if (char* pref = SDL_GetPrefPath("nook", "babycare")) {
            // SDL allocates this string and the caller must release it, so it is copied before
            // SDL_free.
            dir = pref;
            SDL_free(pref);
        } else {
            dir = ".babycare";
        }
    }
    std::error_code ec;
    // A failure is not reported here; the path is returned either way.
    fs::create_directories(dir, ec);
    return dir;
}

std::vector<std::string> ContentProblems(const std::string& contentDir) {
    using namespace platform;
    EngineOptions options;
    options.ContentDir = contentDir;
    Engine engine(options);
    AssetDatabase& assets = engine.Assets();
    LoadContext problems;
    problems.SetAssets(&assets);

    const std::vector<std::string> build = assets.BuildScenes(problems);
    const std::vector<std::string> sceneFiles = assets.List("scenes");
    // Each scene named in the build order needs a file, or the order would point at something that
    // cannot be loaded.
    for (const std::string& name : build)
        if (std::find(sceneFiles.begin(), sceneFiles.end(), name) == sceneFiles.end())
            problems.Error(assets.PathOf("", "build") + ": scene '" + name + "' has no file in scenes/");
    for (const std::string& name : assets.List("assets"))
        assets.LoadAny(name, problems);
    for (const std::string& name : assets.List("templates")) {
        // Every template gets a fresh world and context, so objects and errors of one do not mix
        // with those of the next.
        World scratch(&engine);
        SceneLoader loader(scratch, assets);
        LoadContext ctx;
        ctx.SetAssets(&assets);
        const Json placement{{"template", name}};
        GameObject* root = loader.Build(placement, nullptr, nullptr, ctx);
        // Deferred work runs while the built objects still exist, and before the errors are read,
        // so problems found at that stage are counted too.
        ctx.RunDeferred();
        if (root) loader.Discard({root});
        for (const std::string& e : ctx.Errors())
            problems.Error(e);
    }
    // Goes through the scene files, not the build order, so a scene the build leaves out is
    // checked as well.
    for (const std::string& name : sceneFiles)
        engine.Scenes().Validate(name, problems);
    return problems.Errors();
}

int CheckContent(const std::string& contentDir) {
    const std::vector<std::string> problems = ContentProblems(contentDir);
    // Problems go to standard output and their count to standard error, so the list can be
    // redirected alone.
    for (const std::string& e : problems)
        std::printf("%s\n", e.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "content check: %zu problem(s)\n", problems.size());
        return 1;
    }
    // The engine used for the check is gone by now, so the counts come from a database of their
    // own.
    platform::AssetDatabase assets(contentDir);
    std::printf("content check: no problems in %zu scenes, %zu templates, %zu assets\n",
                assets.List("scenes").size(), assets.List("templates").size(), assets.List("assets").size());
    return 0;
}

// A variable set to an empty string counts as unset. A named SDL driver other than "dummy" is
// enough without DISPLAY or WAYLAND_DISPLAY.
static bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x && *x) || (w && *w) || (driver && *driver && std::string(driver) != "dummy");
}

int RunGame(int argc, char** argv) {
    Options options;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Status 2 marks a bad command line, 1 missing content; --help returns 0 before any content is
    // needed.
    if (!ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "babycare: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    if (options.Help) {
        std::printf("%s", UsageText());
        return 0;
    }
    RegisterAllTypes();
    const std::string content = FindContentDir(options.ContentDir);
    std::error_code ec;
    if (!fs::exists(fs::path(content) / "build.json", ec)) {
        std::fprintf(stderr, "babycare: no content in '%s' (it has no build.json)\n", content.c_str());
        return 1;
    }
    if (options.CheckContent) {
        // Keeps log lines off the console, where CheckContent prints its own list.
        platform::Logger::Global().SetConsole(false);
        return CheckContent(content);
    }
    SessionConfig config;
    config.ContentDir = content;
    config.DataDir = FindDataDir(options.DataDir);
    config.Scene = options.Scene;
    config.Level = options.Level;
    config.Seed = options.Seed;
    config.Frames = options.Frames;
    config.InputFile = options.InputFile;
    config.RecordFile = options.RecordFile;
    // Without a display the run is headless even when --windowed or --fullscreen was given.
    config.Headless = options.Headless || !HasDisplay();
    config.Window.Width = options.WindowWidth;
    config.Window.Height = options.WindowHeight;
    config.Window.Fullscreen = options.Fullscreen;
    config.Screenshot = options.Screenshot;
    config.FrameStats = options.FrameStats;
    return RunSession(config);
}

} // namespace app
