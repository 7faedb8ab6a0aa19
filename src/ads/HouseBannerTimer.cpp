/*
 * Lays out the in-house banner and renews it in a chain: Start schedules one Timer call, Timer
 * places a new banner and destroys this one, and the new banner's own Start schedules the next.
 * The stored "update" flag carries the layout request from Start to Update.
 */
#include "ads/HouseBannerTimer.hpp"

#include "ads/AdFlags.hpp"
#include "ads/DeviceTypeChecker.hpp"
#include "ads/MainMenuIH.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/Canvas.hpp"

void HouseBannerTimer::Describe(platform::TypeInfo<HouseBannerTimer>& t) {
    t.Operation<&HouseBannerTimer::Timer>("Timer");
}

void HouseBannerTimer::Start() {
    world().KeepAcrossLoads(gameObject());
    if (platform::GameObject* canvas = ads::Named("Canvas"); canvas && ads::FirstSceneOpen())
        if (auto* c = canvas->GetComponent<platform::Canvas>()) c->SortingOrder = 5;
    // Only a placed copy carries this name; an object named otherwise gets no rebuild and requests
    // no layout.
    if (gameObject().Name() != "Ban(Clone)") return;
    if (ads::Flag("POP") == 1 && ads::Flag("banner") != 0 && ads::Flag("adspur") == 0)
        Invoke([this] { Timer(); }, RebuildSeconds);
    ads::SetFlag("update", 0);
}

void HouseBannerTimer::Update() {
    if (ads::Flag("update") == 0) {
        // Styles 0 and 1 both keep the strip and lose the top element; only style 2 does the
        // reverse.
        if (ads::Flag("banner") != 2) {
            if (platform::GameObject* top = ads::Child(&gameObject(), 1)) world().Destroy(top);
            const bool phone = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Phone;
            if (platform::GameObject* strip = ads::Child(&gameObject(), 0))
                strip->transform().SetLocalScale({2.3f, phone ? 0.45f : 0.75f, 1.0f});
        } else if (platform::GameObject* strip = ads::Child(&gameObject(), 0)) {
            world().Destroy(strip);
        }
    }
    // Written every frame, so the layout runs once per request.
    ads::SetFlag("update", 1);
}

void HouseBannerTimer::Timer() {
    ads::Place("Ban");
    world().Destroy(&gameObject());
    // A screen that hides the banner keeps the fresh one hidden too.
    if (ads::Flag("Hbanner") == 0) MainMenuIH::banners();
}
