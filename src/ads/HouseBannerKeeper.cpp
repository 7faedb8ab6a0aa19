#include "ads/HouseBannerKeeper.hpp"

#include "ads/AdFlags.hpp"

void HouseBannerKeeper::Update() {
    // Ads removed means no banner at all, whatever style an earlier run stored.
    if (ads::Flag("adspur") != 0) return;
    if (ads::Flag("banner") != 0 && !ads::FirstSceneOpen() && ads::Flag("Hbanner") == 0)
        ads::SetChildActive(ads::Banner(), 0, true);
}
