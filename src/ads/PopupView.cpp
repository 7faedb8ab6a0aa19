/*
 * Shows two native dialogs: a rating request, tried once from a timer, and a network warning,
 * checked every frame until it has been given. Both hand the dialog service a callback holding a
 * reference to this popup, and Listening decides whether the answer still counts.
 */
#include "ads/PopupView.hpp"

#include "ads/AdFlags.hpp"
#include "ads/AddIds.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Dialogs.hpp"
#include "platform/services/Network.hpp"

namespace {

// A pressed button is heard only while the popup's owner is there and enabled.
bool Listening(const platform::Ref<PopupView>& view) {
    // The reference is tested first, as the popup may be gone when the player answers.
    return view && view->IsActiveAndEnabled();
}

} // namespace

void PopupView::Describe(platform::TypeInfo<PopupView>& t) {
    t.Operation<&PopupView::RateUs>("RateUs");
}

void PopupView::Start() {
    Invoke([this] { RateUs(); }, RateUsDelay);
}

void PopupView::RateUs() {
    // Checked when the delay ends, not at the start, and not tried again: if the menu is still
    // open then, this popup doesn't ask.
    if (ads::Flag("POP") != 1 || ads::Flag("MGRU") != 0) return;
    platform::Ref<PopupView> self(this);
    ads::Guarded("Ads Error", [&] {
        auto& dialogs = platform::Services::Global().Dialogs;
        if (!dialogs) return;
        platform::RateUsRequest r;
        r.Title = "Like this game?";
        r.Message = "Please take a moment to rate it. Thanks for your support!";
        r.RateText = "Rate Now";
        r.RemindText = "Later";
        r.Url = AddIds::Get().StorePage();
        dialogs->RateUs(r, [self](platform::RateButton pressed) {
            if (!Listening(self)) return;
            platform::Log(pressed == platform::RateButton::Rate      ? "Rate Button pressed"
                          : pressed == platform::RateButton::Decline ? "Declined Button pressed"
                                                                     : "Remind Button pressed");
        });
    });
    // A separate guard, and the return above leaves only its own lambda, so the screen view is
    // sent even when no dialog service exists.
    ads::Guarded("Analytic Error", [] {
        if (auto& analytics = platform::Services::Global().Analytics) analytics->ScreenView("RUR");
    });
}

void PopupView::Update() {
    if (!internet) return;
    auto& network = platform::Services::Global().Network;
    if (!network) return;
    platform::Ref<PopupView> self(this);
    ads::Guarded("Ads Error", [&] {
        if (network->Reachable()) return;
        // Cleared before the dialog is opened, so a failing or absent dialog service doesn't bring
        // a new attempt every frame.
        internet = false;
        if (auto& dialogs = platform::Services::Global().Dialogs)
            dialogs->Message("No Internet!", "Please connect to internet and try again.", "OK", [self] {
                if (Listening(self)) platform::Log("Ok button Clicked");
            });
    });
}
