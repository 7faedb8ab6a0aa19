#pragma once
// Analytics: screen-view events. The desktop service appends each event, with its time, to
// analytics.log in the data folder; tests use RecordingAnalytics, which can be told to fail.
// Calls may throw (third-party services do); callers guard them.

#include "platform/services/Services.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void ScreenView(const std::string& name) = 0;
};

class FileAnalytics : public AnalyticsService {
  public:
    explicit FileAnalytics(std::string path) : path(std::move(path)) {}
    void ScreenView(const std::string& name) override;

  private:
    std::string path;
};

class RecordingAnalytics : public AnalyticsService {
  public:
    std::vector<std::string> Events;
    bool Fail = false;
    void ScreenView(const std::string& name) override {
        if (Fail) throw std::runtime_error("analytics unavailable");
        Events.push_back(name);
    }
};

} // namespace platform
