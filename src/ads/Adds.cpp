/*
 * Turns four reflected build settings into stored ad flags in Awake, which the other ad behaviours
 * read afterwards; Start then does the work on the live object and screen.
 */
#include "ads/Adds.hpp"

#include "ads/AdFlags.hpp"
#include "platform/app/Application.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

void Adds::Describe(platform::TypeInfo<Adds>& t) {
    t.Field("SmartBanner", &Adds::SmartBanner);
    t.Field("TopBanner", &Adds::TopBanner);
    t.Field("IsFamily", &Adds::IsFamily);
    t.Field("IsAmazon", &Adds::IsAmazon);
}

void Adds::Awake() {
    using ads::Flag, ads::SetFlag;
    // SmartBanner wins when both are set, giving 1; neither gives 0. With ads removed, the stored
    // style stays.
    if (Flag("adspur") == 0) SetFlag("banner", SmartBanner ? 1 : TopBanner ? 2 : 0);
    SetFlag("2ads", 0);
    SetFlag("refresh", 0);
    SetFlag("disapleit", Flag("banner") != 0 ? 1 : 0);
    SetFlag("IsFamily", IsFamily ? 1 : 0);
    if (IsAmazon) {
        SetFlag("AmazonAds", 1);
        // Must follow the IsFamily write above, which it overrides.
        SetFlag("IsFamily", 0);
    } else {
        SetFlag("AmazonAds", 0);
    }
    SetFlag("Show_Ads", 1);
}

void Adds::Start() {
    world().KeepAcrossLoads(gameObject());
    platform::Application::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
    ads::Place("Notification");
}
