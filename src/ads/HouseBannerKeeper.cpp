#include "ads/HouseBannerKeeper.hpp"

#include "ads/AdFlags.hpp"

void HouseBannerKeeper::Update() {
    if (ads::Flag("banner") != 0 && !ads::FirstSceneOpen() && ads::Flag("Hbanner") == 0)
        ads::SetChildActive(ads::Banner(), 0, true);
}
