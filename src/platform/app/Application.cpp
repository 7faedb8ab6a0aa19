#include "platform/app/Application.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/services/Services.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

bool Application::IsOpenableLink(const std::string& url) {
    static const char* const schemes[] = {"http://", "https://", "market://", "amzn://", "itms-apps://"};
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    const std::string lower = Lower(url);
    for (const char* scheme : schemes) {
        const std::string s(scheme);
        // Something must follow the scheme: "https://" alone names no page.
        if (lower.rfind(s, 0) == 0 && lower.size() > s.size()) return true;
    }
    return false;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        LogWarning("APP: refused to open '" + url + "': only http, https and store links are opened");
        return false;
    }
    LinkOpener* opener = Services::Global().Links.get();
    if (!opener) {
        LogWarning("APP: no link opener; not opening " + url);
        return false;
    }
    Log("APP: opening " + url);
    return opener->Open(url);
}

bool DesktopLinkOpener::Open(const std::string& url) {
    const char* env = std::getenv("BABYCARE_OPENER");
    std::string program = env && *env ? env : "xdg-open";
    // The opener's argument list holds the program and the link only: no shell parses it,
    // and a link that starts with '-' was already refused (it names no scheme).
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        LogError("APP: cannot run " + program + " to open " + url);
        return false;
    }
    // Some openers run the browser themselves and only return when it closes, so the game
    // does not wait; openers that have finished are reaped on the next call.
    pending.push_back(pid);
    std::erase_if(pending, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
    return true;
}

void Application::Quit() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->RequestQuit();
}

void Application::SetSleepTimeout(SleepTimeout timeout) {
    sleepTimeout = timeout;
    const bool allow = timeout == SleepTimeout::SystemSetting;
    // The hint covers a window opened later; a running video subsystem is switched now.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, allow ? "1" : "0");
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (allow)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }
}

void Application::SetMasterVolume(float volume) {
    AudioListener::SetVolume(volume);
}

float Application::MasterVolume() {
    return AudioListener::Volume();
}

std::string BuildSettings::Link(const std::string& name) const {
    const auto it = Links.find(name);
    return it == Links.end() ? std::string() : it->second;
}

BuildSettings BuildSettings::Read(const std::string& file) {
    BuildSettings settings;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return settings;
    LoadContext ctx;
    const std::optional<Json> json = AssetDatabase::ParseFile(file, ctx);
    if (!json || !json->is_object()) {
        LogError(file + ": " + (ctx.Errors().empty() ? "not a settings object" : ctx.Errors().front()));
        return settings;
    }
    if (auto it = json->find("Identifier"); it != json->end() && it->is_string())
        settings.Identifier = it->get<std::string>();
    if (auto it = json->find("Links"); it != json->end() && it->is_object())
        for (auto& [name, value] : it->items())
            if (value.is_string()) settings.Links[name] = value.get<std::string>();
    return settings;
}

const BuildSettings& Application::Settings() {
    static std::string readFrom = "\n"; // no folder is named so: the first call reads
    static BuildSettings settings;
    Engine* engine = Engine::CurrentOrNull();
    const std::string dir = engine ? engine->Options().ContentDir : std::string();
    if (dir != readFrom) {
        readFrom = dir;
        settings = dir.empty() ? BuildSettings{} : BuildSettings::Read(dir + "/application.json");
    }
    return settings;
}

} // namespace platform
