#pragma once
// Ads: the advertising and store requests the game makes (an interstitial, a rewarded ad,
// this game's rating page, the maker's page of other games). The desktop service writes
// each request to the log; tests use RecordingAds, which can be told to fail. Calls may
// throw (third-party services do); callers guard them.

#include "platform/services/Services.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
    virtual void ShowRating() = 0;
    virtual void MoreGames() = 0;
};

class LoggingAds : public AdsService {
  public:
    void ShowInterstitial() override;
    void ShowRewarded() override;
    void ShowRating() override;
    void MoreGames() override;
};

class RecordingAds : public AdsService {
  public:
    std::vector<std::string> Requests; // "interstitial", "rewarded", "rating", "more games"
    bool Fail = false;
    void ShowInterstitial() override { Record("interstitial"); }
    void ShowRewarded() override { Record("rewarded"); }
    void ShowRating() override { Record("rating"); }
    void MoreGames() override { Record("more games"); }

  private:
    void Record(const char* what) {
        if (Fail) throw std::runtime_error("ads unavailable");
        Requests.emplace_back(what);
    }
};

} // namespace platform
