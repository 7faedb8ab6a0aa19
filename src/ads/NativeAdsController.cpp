/*
 * Shows or hides a screen's native ads through one method, Apply, called with true on enabling and
 * false on disabling. The stored flags, read afresh on each call, choose between the banner's top
 * element, the menu's cards and the network's panel banner.
 */
#include "ads/NativeAdsController.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddsCalling.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Ads.hpp"
#include "platform/ui/Canvas.hpp"

void NativeAdsController::Describe(platform::TypeInfo<NativeAdsController>& t) {
    t.Operation<&NativeAdsController::NextScene>("NextScene");
}

void NativeAdsController::OnEnable() {
    Apply(true);
}

void NativeAdsController::OnDisable() {
    Apply(false);
}

void NativeAdsController::Apply(bool show) {
    if (ads::Flag("POP") == 1 && ads::Flag("banner") == 0 && ads::Flag("adspur") == 0) {
        platform::GameObject* banner = ads::Banner();
        // Order 2 lifts the banner's canvas while the screen is open; -10 puts it behind canvases
        // of higher order.
        if (auto* canvas = ads::CanvasOf(banner)) canvas->SortingOrder = show ? 2 : -10;
        ads::SetChildActive(banner, 1, show);
    }
    const int family = ads::Flag("IsFamily");
    // A family flag other than 0 or 1 touches neither cards nor network.
    if (family == 0) {
        platform::GameObject* cards = ads::Named("2");
        if (ads::Flag("banner") == 0) {
            ads::SetChildActive(cards, 0, show);
            ads::SetChildActive(cards, 1, show);
        } else {
            ads::SetChildActive(cards, 2, show);
        }
    } else if (family == 1) {
        ads::Guarded("Ads Error", [show] {
            if (show) {
                // Checks "POP" and "adspur" itself, so showing may do nothing; removal below
                // doesn't depend on them.
                AddsCalling::Pannels_Banner();
            } else if (auto& network = platform::Services::Global().AdNetwork) {
                network->RemoveBanner(AddsCalling::DefaultBanner);
            }
        });
    }
}

void NativeAdsController::NextScene() {
    platform::Engine::Current().Scenes().LoadScene("Test");
}
