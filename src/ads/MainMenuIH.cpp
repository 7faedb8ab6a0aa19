/*
 * Places the menu's in-house ads when it starts and switches to the after-menu state when it is
 * disabled. That state is the stored "POP" flag, which other ad behaviours wait for.
 */
#include "ads/MainMenuIH.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddsCalling.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/ui/Canvas.hpp"

void MainMenuIH::Describe(platform::TypeInfo<MainMenuIH>& t) {
    t.Operation<&MainMenuIH::banners2>("banners2");
}

void MainMenuIH::Start() {
    if (auto* canvas = world().FindObjectOfType<platform::Canvas>(); canvas && ads::FirstSceneOpen())
        canvas->SortingOrder = 5;
    if (ads::Flag("IsFamily") == 0) {
        ads::Place("Inhouse_Ads");
        ads::Place("Big");
        platform::GameObject* cards = ads::Named("2");
        for (int i = 0; i < 3; ++i)
            ads::SetChildActive(cards, i, true);
    }
    // HouseBannerTimer keeps its banner across scene loads, so returning to the menu may find one
    // already there.
    if (!ads::Banner()) ads::Place("Ban");
    if (ads::Amazon()) ads::Place("AdC");
}

void MainMenuIH::OnDisable() {
    banners();
    banners2();
}

void MainMenuIH::banners() {
    if (ads::Flag("adspur") == 0) AddsCalling::Top_Banner();
}

void MainMenuIH::banners2() {
    // Set before the family check, since the family build's panel banner needs it too.
    ads::SetFlag("POP", 1);
    if (ads::Flag("IsFamily") != 0) return;
    platform::GameObject* cards = ads::Named("2");
    for (int i = 0; i < 3; ++i)
        ads::SetChildActive(cards, i, false);
    // Follows the first child down three levels to reach the element to show.
    if (platform::GameObject* big = ads::Named("Big(Clone)"))
        if (platform::GameObject* inner = ads::Child(ads::Child(ads::Child(big, 0), 0), 0))
            inner->SetActive(true);
}
