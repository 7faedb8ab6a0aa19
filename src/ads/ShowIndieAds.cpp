/*
 * Publishes two operations by name: one requests the panel banner, the other changes scene and
 * then reports a screen view. The request and the report run inside ads::Guarded; the scene load
 * stays outside it.
 */
#include "ads/ShowIndieAds.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddsCalling.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/services/Analytics.hpp"

void ShowIndieAds::Describe(platform::TypeInfo<ShowIndieAds>& t) {
    t.Operation<&ShowIndieAds::PanelBanner>("PanelBanner");
    t.Operation<&ShowIndieAds::NativeAdScene>("NativeAdScene");
}

void ShowIndieAds::PanelBanner() {
    ads::Guarded("Ads Error", [] { AddsCalling::Pannels_Banner(); });
}

void ShowIndieAds::NativeAdScene() {
    platform::SceneManager& scenes = platform::Engine::Current().Scenes();
    // A failed load ends here, so no view is reported for it.
    if (!scenes.LoadScene("NativeAdScene")) return;
    ads::Guarded("Analytic Error", [] {
        if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView("NativeAdScene");
    });
}
