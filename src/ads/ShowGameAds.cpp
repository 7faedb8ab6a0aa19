/*
 * Publishes two operations by name and forwards each to AddsCalling inside ads::Guarded, which is
 * handed a label and the request as a lambda.
 */
#include "ads/ShowGameAds.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddsCalling.hpp"

void ShowGameAds::Describe(platform::TypeInfo<ShowGameAds>& t) {
    t.Operation<&ShowGameAds::ShowInterstitial>("ShowInterstitial");
    t.Operation<&ShowGameAds::ShowRewarded>("ShowRewarded");
}

void ShowGameAds::ShowInterstitial() {
    ads::Guarded("ShowAdds", [] { AddsCalling::Show_Ads(); });
}

void ShowGameAds::ShowRewarded() {
    ads::Guarded("RewardedAds", [] { AddsCalling::Show_Rewarded_Ads(); });
}
