/*
 * Start and every return of focus run the same Initialize, which starts the service and refreshes
 * openText; losing focus schedules a reminder instead. Both service and text may be absent.
 */
#include "ads/TestNotifications.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddIds.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/services/Notifications.hpp"

#include <random>

void TestNotifications::Describe(platform::TypeInfo<TestNotifications>& t) {
    t.Field("messeges", &TestNotifications::messeges);
    t.Field("openText", &TestNotifications::openText);
}

void TestNotifications::Start() {
    world().KeepAcrossLoads(gameObject());
    Initialize();
}

void TestNotifications::Initialize() {
    ads::Guarded("Ads Error", [this] {
        auto& service = platform::Services::Global().Notifications;
        if (!service) return;
        service->Initialize();
        if (openText) openText->SetText(service->OpeningData());
    });
}

void TestNotifications::OnApplicationFocus(bool focused) {
    if (focused) {
        Initialize();
        return;
    }
    // Must come before the draw: with no messages, size() - 1 would wrap round to the largest
    // std::size_t.
    if (messeges.empty()) return;
    static std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, so three messages give an index from 0 to 2.
    const std::string& message =
        messeges[std::uniform_int_distribution<std::size_t>(0, messeges.size() - 1)(random)];
    ads::Guarded("Ads Error", [&] {
        if (auto& service = platform::Services::Global().Notifications)
            service->Schedule(AddIds::Get().AppName, message, ReminderMinutes, ReminderData);
    });
}
