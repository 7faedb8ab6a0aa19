#include "platform/services/Services.hpp"

#include "platform/app/Application.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"

namespace platform {

Services& Services::Global() {
    static Services services;
    return services;
}

void LoggingAds::ShowInterstitial() {
    Log("ADS: interstitial asked");
}
void LoggingAds::ShowRewarded() {
    Log("ADS: rewarded ad asked");
}
void LoggingAds::ShowRating() {
    Log("ADS: rating page asked");
}
void LoggingAds::MoreGames() {
    Log("ADS: more-games page asked");
}

} // namespace platform
