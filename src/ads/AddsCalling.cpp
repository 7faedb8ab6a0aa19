/*
 * Gates each ad or store request on the stored flags, then hands it to a service or to the link
 * opener. The two service lookups share one helper that warns and yields null, so a request
 * without its service ends quietly.
 */
#include "ads/AddsCalling.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddIds.hpp"
#include "core/WarnOnce.hpp"
#include "platform/app/Application.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"

namespace {

// The raw pointer is borrowed from the global services: use it within the call and don't keep it.
template <class T> T* Service(const std::shared_ptr<T>& service, const char* what) {
    if (!service) Nook::WarnOnce(std::string("ADS: no ad service, ") + what + " not shown");
    return service.get();
}

platform::AdsService* Mediation(const char* what) {
    return Service(platform::Services::Global().Ads, what);
}

platform::AdNetworkService* Network(const char* what) {
    return Service(platform::Services::Global().AdNetwork, what);
}

} // namespace

void AddsCalling::Show_Ads() {
    if (ads::Flag("adspur") != 0 || ads::Amazon()) return;
    if (ads::Flag("Show_Ads") != 1) return;
    if (auto* service = Mediation("interstitial")) service->ShowInterstitial();
}

void AddsCalling::Show_Rewarded_Ads() {
    if (ads::Amazon()) return;
    if (auto* service = Mediation("rewarded ad")) service->ShowRewarded();
}

void AddsCalling::Show_Rating() {
    platform::Application::OpenURL(AddIds::Get().StorePage());
    // Analytics is optional, so its absence passes without a warning.
    if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView("RU");
}

void AddsCalling::Top_Banner() {
    if (ads::Flag("adspur") == 0 && ads::Flag("banner") != 0) ads::SetChildActive(ads::Banner(), 0, true);
}

void AddsCalling::Pannels_Banner() {
    if (ads::Flag("POP") != 1 || ads::Flag("adspur") != 0) return;
    platform::BannerRequest banner;
    banner.Name = DefaultBanner;
    banner.Width = 290;
    banner.Height = 240;
    banner.Anchor = platform::BannerAnchor::MiddleLeft;
    banner.MarginY = 0;
    if (auto* network = Network("panel banner")) network->ShowBanner(banner);
}

// The flag is cleared first because HouseBannerKeeper tests it every frame and would show the
// strip again; it also stays cleared if the network call throws.
void AddsCalling::Remove_Banner() {
    ads::SetFlag("banner", 0);
    if (ads::Amazon())
        if (auto* network = Network("banner removal")) network->RemoveBanner(DefaultBanner);
    ads::SetChildActive(ads::Banner(), 0, false);
}

void AddsCalling::More_Games() {
    const int family = ads::Flag("IsFamily");
    if (ads::Amazon() || family == 1) {
        Show_Rating();
        return;
    }
    // Only a family flag of 0 opens the page: 1 was handled above, and another value does nothing.
    if (family != 0) return;
    platform::Application::OpenURL(AddIds::Get().MoreGamesURL);
}
