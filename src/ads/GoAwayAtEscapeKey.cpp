/*
 * Shows the banner's second child at most once until "refresh" is cleared again.
 */
#include "ads/GoAwayAtEscapeKey.hpp"

#include "ads/AdFlags.hpp"

void GoAwayAtEscapeKey::Update() {
    if (ads::Flag("banner") == 0 && ads::Flag("refresh") == 0 && ads::Flag("adspur") == 0)
        ads::SetChildActive(ads::Banner(), 1, true);
    ads::SetFlag("refresh", 1);
}
