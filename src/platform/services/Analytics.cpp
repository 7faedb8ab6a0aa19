/*
 * Appends one timestamped line per screen view to a text file, opening and closing it each time so
 * no handle stays open between events.
 */
#include "platform/services/Analytics.hpp"

#include <cstdio>
#include <ctime>

namespace platform {

void FileAnalytics::ScreenView(const std::string& name) {
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) throw std::runtime_error("cannot write " + path);
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", std::localtime(&now));
    std::fprintf(f, "%s screen_view %s\n", stamp, name.c_str());
    std::fclose(f);
}

} // namespace platform
