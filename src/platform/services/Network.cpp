#include "platform/services/Network.hpp"

#include "platform/log/Log.hpp"

#include <filesystem>
#include <fstream>

namespace platform {

bool DesktopNetworkState::Reachable() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream state(entry.path() / "operstate");
        std::string word;
        if (state >> word && word == "up") return true;
    }
    return false;
}

void LoggingMoreApps::Refresh() {
    Log("ADS: more-apps page refreshed");
}

} // namespace platform
