#include "ads/HideBanner.hpp"

#include "ads/AdFlags.hpp"
#include "ads/MainMenuIH.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

void HideBanner::OnEnable() {
    ads::DestroyNamed("Ban(Clone)");
    ads::SetFlag("Hbanner", 1);
}

void HideBanner::OnDisable() {
    // Nothing may be placed into a scene that is being torn down.
    const bool going = world().TearingDown() || world().IsPendingDestroy(gameObject());
    if (!going) {
        ads::Place("Ban");
        MainMenuIH::banners();
    }
    ads::SetFlag("Hbanner", 0);
}
