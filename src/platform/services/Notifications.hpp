#pragma once
// Notifications: the local-notification service. The desktop service keeps the schedule in
// a file in the data folder (notifications.json); at Initialize, a reminder whose time has
// come counts as delivered, the latest of them as the one that opened the game, and they
// leave the schedule. Tests use RecordingNotifications, which can be told to fail. Calls may
// throw; callers guard them.

#include "platform/services/Services.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

struct ScheduledNotification {
    std::string Title;
    std::string Message;
    std::string Data;    // custom data handed back when this notification opens the game
    std::int64_t At = 0; // seconds since the epoch
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    virtual void Initialize() = 0;
    virtual void Schedule(const std::string& title, const std::string& message, int minutesFromNow,
                          const std::string& data) = 0;
    // The custom data of the notification that opened the game; empty when none did.
    virtual std::string OpeningData() const = 0;
};

class FileNotifications : public NotificationService {
  public:
    explicit FileNotifications(std::string path) : path(std::move(path)) {}
    void Initialize() override;
    void Schedule(const std::string& title, const std::string& message, int minutesFromNow,
                  const std::string& data) override;
    std::string OpeningData() const override { return opening; }

    // The schedule as the file holds it; a missing or damaged file holds none.
    std::vector<ScheduledNotification> Read() const;
    // For tests: the clock, seconds since the epoch (the system clock by default).
    std::int64_t (*Now)() = nullptr;

  private:
    std::int64_t Clock() const;
    void Write(const std::vector<ScheduledNotification>& all) const;
    std::string path;
    std::string opening;
};

class RecordingNotifications : public NotificationService {
  public:
    std::vector<ScheduledNotification> Scheduled; // At holds the minutes from now
    int Initialized = 0;
    std::string Opening;
    bool Fail = false;
    void Initialize() override {
        Check();
        ++Initialized;
    }
    void Schedule(const std::string& title, const std::string& message, int minutes,
                  const std::string& data) override {
        Check();
        Scheduled.push_back({title, message, data, minutes});
    }
    std::string OpeningData() const override { return Opening; }

  private:
    void Check() const {
        if (Fail) throw std::runtime_error("notifications unavailable");
    }
};

} // namespace platform
