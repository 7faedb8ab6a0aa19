/*
 * Stands in for an ad network by drawing placeholder banners and full-screen ads, and reports what
 * happens to them to one listener. Full-screen requests end in Overlay, which builds the card,
 * starts the close countdown and emits "shown"; the close button later emits "closed". Banners
 * live under an object name derived from the request, which is how they are found again for
 * removal. Events pass through Emit, which logs them even when no listener is set.
 */
#include "platform/services/Ads.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/services/Overlay.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace platform {

namespace {

constexpr const char* AnchorNames[] = {"top left",    "top centre",    "top right",
                                       "middle left", "middle centre", "middle right",
                                       "bottom left", "bottom centre", "bottom right"};

// Reads the anchor row by row from the top left, the order AnchorNames uses too. Value 5, middle
// right, gives x = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
glm::vec2 AnchorPoint(BannerAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

std::string BannerObjectName(const std::string& name) {
    return "Ad banner " + name;
}

} // namespace

void OverlayAds::ShowInterstitial() {
    Log("ADS: interstitial asked");
    Overlay("Interstitial ad", "interstitial");
}

void OverlayAds::ShowRewarded() {
    Log("ADS: rewarded ad asked");
    Overlay("Rewarded video ad", "rewarded");
}

void OverlayAds::Initialize(const std::string&, Listener l) {
    // The application id is a build setting, not a log line.
    Log("ADS: ad network started");
    listener = std::move(l);
}

void OverlayAds::ShowBanner(const BannerRequest& b) {
    Log("ADS: banner '" + b.Name + "' of " + std::to_string(b.Width) + " x " + std::to_string(b.Height) +
        " at " + AnchorNames[static_cast<int>(b.Anchor)] + " asked");
    // The name is the banner's identity, so asking again replaces the old one. This has to come
    // before the new root exists, or the search by name could hit that one.
    RemoveBanner(b.Name);
    // Density-independent pixels: 160 to the inch.
    GameObject* root = overlay::Root(BannerObjectName(b.Name), overlay::BannerOrder, Screen::Dpi() / 160.0f);
    if (!root) return;
    const glm::vec2 anchor = AnchorPoint(b.Anchor);
    // The margin pushes inwards: 20 becomes -20 at the top and +20 at the bottom, and the middle
    // row ignores it. Comparing floats exactly works because AnchorPoint yields just 0, 0.5 or 1
    // here.
    const float margin = anchor.y == 1.0f ? -float(b.MarginY) : anchor.y == 0.0f ? float(b.MarginY) : 0.0f;
    GameObject& box = overlay::Box(*root, "Banner", {0.18f, 0.2f, 0.28f, 0.92f}, anchor, {0.0f, margin},
                                   {float(b.Width), float(b.Height)});
    // Banners less than 60 high get a smaller font: 50 high gives 20, while 90 high is capped at
    // 24.
    overlay::Label(box, "Kind", "Banner ad " + std::to_string(b.Width) + " x " + std::to_string(b.Height),
                   std::min(24.0f, b.Height * 0.4f), glm::vec4(1.0f), {0.0f, 0.0f},
                   {float(b.Width), float(b.Height)});
    Emit({"banner", "loaded", b.Name});
}

void OverlayAds::RemoveBanner(const std::string& name) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    if (GameObject* banner = engine->GetWorld().Find(BannerObjectName(name))) {
        Log("ADS: banner '" + name + "' removed");
        engine->GetWorld().Destroy(banner);
    }
}

void OverlayAds::LoadInterstitial() {
    Log("ADS: network interstitial loading");
    interstitialLoaded = true;
    Emit({"interstitial", "loaded", {}});
}

void OverlayAds::ShowNetworkInterstitial() {
    if (!interstitialLoaded) {
        Emit({"interstitial", "failed to load", {}});
        return;
    }
    // One load pays for one show. The flag is cleared before Overlay emits "shown", so a listener
    // that loads the next ad from that event keeps its new flag.
    interstitialLoaded = false;
    Log("ADS: network interstitial shown");
    Overlay("Interstitial ad", "interstitial");
}

void OverlayAds::Emit(const AdEvent& e) {
    Log("ADS: event " + e.Kind + " " + e.What + (e.Name.empty() ? "" : " '" + e.Name + "'"));
    if (listener) listener(e);
}

void OverlayAds::Overlay(const std::string& kind, const std::string& eventKind) {
    Engine* engine = Engine::CurrentOrNull();
    if (engine && engine->GetWorld().Find("Ad overlay")) return; // one at a time, as a real ad
    GameObject* root = overlay::Root("Ad overlay", overlay::AdOrder);
    if (!root) return;
    GameObject& dim = overlay::Box(*root, "Backdrop", {0.05f, 0.05f, 0.08f, 0.9f}, {}, {}, {}, true);
    GameObject& card =
        overlay::Box(dim, "Card", {0.96f, 0.96f, 0.98f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1100, 600});
    const glm::vec4 ink{0.16f, 0.18f, 0.26f, 1.0f};
    overlay::Label(card, "Kind", kind, 64, ink, {0, 190}, {1000, 100});
    overlay::Label(card, "Note",
                   "An ad of this kind would show here.\nThis build shows no real ads and sends nothing.", 36,
                   ink, {0, 40}, {1000, 140});
    // The count shares its centre with the close button: the text is emptied at the moment the
    // button is switched on.
    Text& count = overlay::Label(card, "Countdown", "", 36, ink, {0, -180}, {800, 70});
    // The button holds the service weakly, so an open ad does not keep it alive. If the service is
    // gone by then, the ad still closes and the event is dropped.
    Button& close =
        overlay::AddButton(card, "Close", "Close", {0, -180}, {300, 110}, {0.35f, 0.6f, 0.95f, 1.0f},
                           [self = weak_from_this(), rootRef = Ref<GameObject>(root), eventKind] {
                               // Close answers true once per root, which keeps "closed" from being
                               // sent twice.
                               if (!overlay::Close(rootRef)) return;
                               Log("ADS: " + eventKind + " ad closed");
                               if (auto ads = self.lock()) ads->Emit({eventKind, "closed", {}});
                           });
    // Start hides the button and tests Remaining, so these fields must be filled in before it
    // runs.
    auto& countdown = root->AddComponent<overlay::CloseCountdown>();
    countdown.Remaining = CloseAfter;
    countdown.Label = &count;
    countdown.CloseButton = &close.gameObject();
    Emit({eventKind, "shown", {}});
}

} // namespace platform
