/*
 * Decides whether the machine has a network from an environment override or a short-lived cached
 * scan of interface files, and logs more-apps refreshes.
 */
#include "platform/services/Network.hpp"

#include "platform/log/Log.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform {

bool DesktopNetworkState::Reachable() {
    if (const char* forced = std::getenv("BABYCARE_NETWORK"); forced && *forced) {
        const std::string state(forced);
        // Other values fall through to the interface scan.
        if (state == "up" || state == "down") return state == "up";
    }
    const auto now = std::chrono::steady_clock::now();
    if (read && now - readAt < std::chrono::seconds(1)) return last;
    read = true;
    readAt = now;
    // Stays false if the folder cannot be opened: the error goes to ec and the loop has no
    // entries.
    last = false;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string word;
        if (state >> word && word == "up") {
            last = true;
            break;
        }
    }
    return last;
}

void LoggingMoreApps::Refresh() {
    Log("ADS: more-apps page refreshed");
}

} // namespace platform
