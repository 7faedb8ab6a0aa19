/*
 * Runs an endless refresh routine for the panel, unless the family build removes it first.
 */
#include "ads/HouseAdsPanelTimer.hpp"

#include "ads/AdFlags.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/services/Network.hpp"

void HouseAdsPanelTimer::Start() {
    if (ads::Flag("IsFamily") == 1) {
        // Returning at once keeps the routine from starting on an object that is going.
        world().Destroy(&gameObject());
        return;
    }
    if (gameObject().Name() == "1") ads::SetChildActive(&gameObject(), 2, true);
    StartRoutine(Timer());
}

platform::Routine HouseAdsPanelTimer::Timer() {
    for (;;) {
        for (int i = 0; i < RefreshSeconds; ++i)
            co_await platform::WaitSeconds(1.0f);
        ads::Guarded("Ads Error", [] {
            // Looked up anew each round, so a page service set later is still found.
            if (auto& page = platform::Services::Global().MoreApps) page->Refresh();
        });
    }
}
