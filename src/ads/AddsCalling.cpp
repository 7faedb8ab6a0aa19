#include "ads/AddsCalling.hpp"

#include "core/WarnOnce.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"

namespace {

platform::AdsService* Service(const char* what) {
    platform::AdsService* ads = platform::Services::Global().Ads.get();
    if (!ads) Nook::WarnOnce(std::string("ADS: no ad service, ") + what + " not shown");
    return ads;
}

} // namespace

void AddsCalling::Show_Ads() {
    if (platform::Prefs::Global().GetInt("adspur") != 0) return;
    if (auto* ads = Service("interstitial")) ads->ShowInterstitial();
}

void AddsCalling::Show_Rewarded_Ads() {
    if (auto* ads = Service("rewarded ad")) ads->ShowRewarded();
}

void AddsCalling::Show_Rating() {
    if (auto* ads = Service("rating page")) ads->ShowRating();
    if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView("RU");
}

void AddsCalling::More_Games() {
    if (auto* ads = Service("more-games page")) ads->MoreGames();
}
