#pragma once
// NetworkState: whether the device has a network, and MoreAppsService: the page of the
// maker's other games. The desktop network state reads the machine's interfaces (any
// interface but loopback that is up); the desktop more-apps page only logs its refreshes,
// as it has nothing to fetch. Fakes for tests.

#include "platform/services/Services.hpp"

#include <chrono>
#include <stdexcept>
#include <string>

namespace platform {

class NetworkState {
  public:
    virtual ~NetworkState() = default;
    virtual bool Reachable() = 0;
};

// Asked every frame by the no-network message, so it reads the interfaces at most once a
// second and answers from that in between. BABYCARE_NETWORK=up or =down overrides what the
// interfaces say (a run that checks pictures of the screens on a machine without a network).
class DesktopNetworkState : public NetworkState {
  public:
    // `netDir` lists the interfaces (each a folder with an "operstate" file).
    explicit DesktopNetworkState(std::string netDir = "/sys/class/net") : dir(std::move(netDir)) {}
    bool Reachable() override;

  private:
    std::string dir;
    bool last = true;
    std::chrono::steady_clock::time_point readAt{};
    bool read = false;
};

class FakeNetworkState : public NetworkState {
  public:
    bool Up = true;
    bool Fail = false;
    bool Reachable() override {
        if (Fail) throw std::runtime_error("network state unavailable");
        return Up;
    }
};

class MoreAppsService {
  public:
    virtual ~MoreAppsService() = default;
    virtual void Refresh() = 0;
};

class LoggingMoreApps : public MoreAppsService {
  public:
    void Refresh() override;
};

class RecordingMoreApps : public MoreAppsService {
  public:
    int Refreshes = 0;
    void Refresh() override { ++Refreshes; }
};

} // namespace platform
