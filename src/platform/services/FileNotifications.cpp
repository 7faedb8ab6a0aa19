/*
 * Keeps reminders as a JSON array on disk with no copy in memory: Schedule and Initialize each
 * read the whole file, change the list and write it back. Initialize takes out the reminders that
 * are due and keeps the data of the latest for OpeningData. Both take the time from Clock, which
 * tests can replace.
 */
#include "platform/services/Notifications.hpp"

#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

std::int64_t FileNotifications::Clock() const {
    if (Now) return Now();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<ScheduledNotification> FileNotifications::Read() const {
    std::vector<ScheduledNotification> all;
    std::ifstream in(path);
    if (!in) return all;
    std::stringstream text;
    text << in.rdbuf();
    // The false turns off parse exceptions: broken text gives a discarded value, which is not an
    // array and so ends in the warning below.
    const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (!j.is_array()) {
        LogWarning("NOTIFY: " + path + " is not a schedule; starting a new one");
        return all;
    }
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        ScheduledNotification n;
        n.Title = e.value("title", "");
        n.Message = e.value("message", "");
        n.Data = e.value("data", "");
        n.At = e.value("at", std::int64_t{0});
        all.push_back(std::move(n));
    }
    return all;
}

void FileNotifications::Write(const std::vector<ScheduledNotification>& all) const {
    nlohmann::json j = nlohmann::json::array();
    for (const auto& n : all)
        j.push_back({{"title", n.Title}, {"message", n.Message}, {"data", n.Data}, {"at", n.At}});
    // A crash while writing leaves the old schedule whole.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << j.dump(1) << '\n';
        // Flushed before the check, so a buffered write error shows while the old file is still
        // untouched.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp);
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) throw std::runtime_error("cannot replace " + path);
}

void FileNotifications::Initialize() {
    std::vector<ScheduledNotification> all = Read();
    const std::int64_t now = Clock();
    std::vector<ScheduledNotification> waiting;
    const ScheduledNotification* latest = nullptr;
    for (const auto& n : all) {
        // A time equal to now is due, and on a tie the later entry wins. With now at 1000 and
        // entries at 900, 1000 and 1060, the last waits and the second opens the game.
        if (n.At > now) {
            waiting.push_back(n);
        } else if (!latest || n.At >= latest->At) {
            latest = &n;
        }
    }
    opening = latest ? latest->Data : std::string();
    if (waiting.size() != all.size()) Write(waiting);
}

void FileNotifications::Schedule(const std::string& title, const std::string& message, int minutesFromNow,
                                 const std::string& data) {
    std::vector<ScheduledNotification> all = Read();
    // Widened to 64 bits before multiplying, so large minute counts do not overflow; 90 minutes
    // adds 5400 seconds.
    all.push_back({title, message, data, Clock() + std::int64_t{minutesFromNow} * 60});
    Write(all);
    Log("NOTIFY: reminder '" + message + "' in " + std::to_string(minutesFromNow) + " minutes");
}

} // namespace platform
