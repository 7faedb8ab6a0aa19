/*
 * Starts the ad network with this store build's key and reacts to the events it sends back.
 * LoadInterstitial only asks; the "loaded" event later reaches OnAdEvent, which shows the ad.
 */
#include "ads/NetworkAdsListener.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddIds.hpp"
#include "ads/AddsCalling.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/Ads.hpp"

void NetworkAdsListener::Describe(platform::TypeInfo<NetworkAdsListener>& t) {
    t.Field("AppKeySetting", &NetworkAdsListener::AppKeySetting);
    t.Operation<&NetworkAdsListener::LoadInterstitial>("LoadInterstitial");
}

void NetworkAdsListener::Start() {
    // A copy of the shared pointer, so the service outlives the Initialize call even if the global
    // one is replaced meanwhile.
    auto network = platform::Services::Global().AdNetwork;
    if (!network) return;
    const std::string key = AddIds::Get().Store(ads::Amazon() ? "Amazon" : "GooglePlay", AppKeySetting);
    platform::Ref<NetworkAdsListener> self(this);
    ads::Guarded("Ads Error", [&] {
        network->Initialize(key, [self](const platform::AdEvent& e) {
            // Events can arrive after this component is destroyed; the reference is tested before
            // each use.
            if (self) self->OnAdEvent(e);
        });
    });
}

void NetworkAdsListener::LoadInterstitial() {
    ads::Guarded("Ads Error", [] {
        if (auto& network = platform::Services::Global().AdNetwork) network->LoadInterstitial();
    });
}

void NetworkAdsListener::OnAdEvent(const platform::AdEvent& e) {
    // For example "banner failed to load defaultBanner"; without a name the trailing part is
    // dropped.
    platform::Log(e.Kind + " " + e.What + (e.Name.empty() ? "" : " " + e.Name));
    auto& network = platform::Services::Global().AdNetwork;
    if (!network) return;
    if (e.Kind == "interstitial" && e.What == "loaded") {
        ads::Guarded("Ads Error", [&] { network->ShowNetworkInterstitial(); });
    } else if (e.Kind == "banner" && e.What == "failed to load" && ads::Flag("banner") != 0 &&
               ads::Flag("adspur") == 0 && ads::Amazon()) {
        ads::Guarded("Ads Error", [&] { network->RemoveBanner(AddsCalling::DefaultBanner); });
        ads::SetChildActive(ads::Banner(), 0, true);
    }
}
