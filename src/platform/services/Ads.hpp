#pragma once
// Ads: the ad services the game asks for adverts.
//  - AdsService, the mediation service: an interstitial or a rewarded ad.
//  - AdNetworkService, the network SDK: banners by instance name at an anchor and size,
//    interstitials it loads first and shows when asked, and a stream of events.
// The desktop implementation (OverlayAds) draws an overlay saying which kind of ad would show
// there, closable after a short count, and banners as boxes at their anchor and size; it
// fetches nothing. Tests use the recording fakes, which can be told to fail. Calls may throw
// (third-party services do); callers guard them.

#include "platform/services/Services.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class AdsService {
  public:
    virtual ~AdsService() = default;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewarded() = 0;
};

enum class BannerAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// Where a network banner goes.
struct BannerRequest {
    std::string Name; // instance name; a second request under the same name replaces the first
    std::string Unit; // ad unit; may be empty (the network's default)
    int Width = 320;  // density-independent pixels (160 to the inch)
    int Height = 50;  // density-independent pixels
    BannerAnchor Anchor = BannerAnchor::BottomCenter;
    int MarginY = 0; // density-independent pixels from the anchored edge
};

// One event of the network SDK.
struct AdEvent {
    std::string Kind; // "banner", "interstitial", "rewarded", "native banner"
    std::string What; // "loaded", "failed to load", "shown", "closed", "clicked"
    std::string Name; // the banner's instance name, empty for the others
};

class AdNetworkService {
  public:
    using Listener = std::function<void(const AdEvent&)>;
    virtual ~AdNetworkService() = default;
    // Starts the SDK; every later event goes to `listener`.
    virtual void Initialize(const std::string& appId, Listener listener) = 0;
    virtual void ShowBanner(const BannerRequest& banner) = 0;
    virtual void RemoveBanner(const std::string& name) = 0;
    virtual void LoadInterstitial() = 0;
    // Shows the loaded interstitial; without one, a "failed to load" event.
    virtual void ShowNetworkInterstitial() = 0;
};

// Draws every ad as an overlay of our own UI on the running engine's world and writes each
// request and event to the log ("ADS: ...").
class OverlayAds : public AdsService,
                   public AdNetworkService,
                   public std::enable_shared_from_this<OverlayAds> {
  public:
    // Seconds before the overlay's close button shows.
    float CloseAfter = 3.0f;

    void ShowInterstitial() override;
    void ShowRewarded() override;
    void Initialize(const std::string& appId, Listener listener) override;
    void ShowBanner(const BannerRequest& banner) override;
    void RemoveBanner(const std::string& name) override;
    void LoadInterstitial() override;
    void ShowNetworkInterstitial() override;

  private:
    void Emit(const AdEvent& e);
    void Overlay(const std::string& kind, const std::string& eventKind);
    Listener listener;
    bool interstitialLoaded = false;
};

class RecordingAds : public AdsService {
  public:
    std::vector<std::string> Requests; // "interstitial", "rewarded"
    bool Fail = false;
    void ShowInterstitial() override { Record("interstitial"); }
    void ShowRewarded() override { Record("rewarded"); }

  private:
    void Record(const char* what) {
        if (Fail) throw std::runtime_error("ads unavailable");
        Requests.emplace_back(what);
    }
};

class RecordingAdNetwork : public AdNetworkService {
  public:
    // "init APPID", "banner NAME WxH ANCHOR margin M", "remove NAME", "load interstitial",
    // "show interstitial"; ANCHOR is the enumerator's number.
    std::vector<std::string> Requests;
    bool Fail = false;
    Listener Events; // the listener given to Initialize, to send events in tests

    void Initialize(const std::string& appId, Listener listener) override {
        Record("init " + appId);
        Events = std::move(listener);
    }
    void ShowBanner(const BannerRequest& b) override {
        Record("banner " + b.Name + " " + std::to_string(b.Width) + "x" + std::to_string(b.Height) + " " +
               std::to_string(static_cast<int>(b.Anchor)) + " margin " + std::to_string(b.MarginY));
    }
    void RemoveBanner(const std::string& name) override { Record("remove " + name); }
    void LoadInterstitial() override { Record("load interstitial"); }
    void ShowNetworkInterstitial() override { Record("show interstitial"); }

  private:
    void Record(std::string what) {
        if (Fail) throw std::runtime_error("ad network unavailable");
        Requests.push_back(std::move(what));
    }
};

} // namespace platform
