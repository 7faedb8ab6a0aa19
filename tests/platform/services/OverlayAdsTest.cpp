// The desktop ad and dialog services draw over the game with our own UI: what would show,
// closable after the count, with nothing under them tappable meanwhile.

#include "support/TestWorld.hpp"

#include "platform/app/Application.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Dialogs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiRect.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Fixture of a world with one full-screen button that counts the taps reaching it, so a test can
// tell whether an overlay let a tap through. The listener keeps the fixture's address, so a
// Screen_ must stay where it was built.
struct Screen_ {
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    InputSystem& input = w.Engine().System<InputSystem>();
    int underneath = 0;
    Screen_() {
        ConnectUiToInput(w.Engine());
        // A button over the whole screen, under any overlay.
        GameObject& canvas = w.Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& b = w.Create("Under", &canvas.transform());
        UiRect& r = b.AddComponent<UiRect>();
        // Anchors in opposite corners with a zero SizeDelta make the rect follow its canvas,
        // whatever the resolution.
        r.AnchorMin = {0, 0};
        r.AnchorMax = {1, 1};
        r.SizeDelta = {0, 0};
        b.AddComponent<Image>();
        b.AddComponent<Button>().OnClick.AddListener([this] { ++underneath; });
    }
    // Plays one tap through the real input path and returns when it is over. The position is text,
    // x then y, as fractions of the screen. A failed ASSERT leaves Tap but not the calling test.
    void Tap(const char* at) {
        ScriptedInput s;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse(std::string("0 tap ") + at + "\n", "tap", s, error)) << error;
        input.AttachScript(s);
        // Two frames beyond the script's last one let the tap take its effect before the caller
        // checks.
        w.RunFrames(static_cast<int>(s.LastFrame() + 2));
    }
    // False both for a missing object and for one switched off, by itself or through a parent.
    bool Shown(const std::string& path) {
        GameObject* o = w.World().Find(path);
        return o && o->ActiveInHierarchy();
    }
};

TEST(OverlayAds, AnAdSaysWhatWouldShowBlocksTapsAndClosesAfterItsCount) {
    const struct {
        const char* Kind;
        void (*Ask)(OverlayAds&);
    } cases[] = {
        {"Interstitial ad", [](OverlayAds& a) { a.ShowInterstitial(); }},
        {"Rewarded video ad", [](OverlayAds& a) { a.ShowRewarded(); }},
    };
    for (const auto& c : cases) {
        Screen_ f;
        auto ads = std::make_shared<OverlayAds>();
        std::vector<std::string> events;
        ads->Initialize("key", [&](const AdEvent& e) { events.push_back(e.Kind + " " + e.What); });
        // The control: this point does hit the button, so an unchanged count later means that the
        // ad took the tap.
        f.Tap("0.5 0.2");
        ASSERT_EQ(f.underneath, 1) << "the screen takes taps before the ad";
        c.Ask(*ads);
        ASSERT_TRUE(f.Shown("Ad overlay/Backdrop/Card"));
        EXPECT_EQ(f.w.World().Find("Ad overlay/Backdrop/Card/Kind")->GetComponent<Text>()->Content, c.Kind);
        // Two frames are far less than a second, so the countdown must still read 3.
        f.w.RunFrames(2);
        EXPECT_FALSE(f.Shown("Ad overlay/Backdrop/Card/Close")) << "not closable at once";
        EXPECT_EQ(f.w.World().Find("Ad overlay/Backdrop/Card/Countdown")->GetComponent<Text>()->Content,
                  "You can close this in 3");
        f.Tap("0.5 0.2");
        EXPECT_EQ(f.underneath, 1) << "nothing under the ad takes a tap";
        f.w.RunFor(3.0);
        ASSERT_TRUE(f.Shown("Ad overlay/Backdrop/Card/Close"));
        f.Tap("0.5 0.667"); // the close button, under the card's centre
        EXPECT_FALSE(f.w.World().Find("Ad overlay"));
        // The count goes to 2 and not 3, so the tap made under the ad was dropped and not kept for
        // later.
        f.Tap("0.5 0.2");
        EXPECT_EQ(f.underneath, 2);
        // The first letter of Kind tells the two cases apart. Just the last event is compared, so
        // others may come before it.
        EXPECT_EQ(events.back(), std::string(c.Kind[0] == 'I' ? "interstitial" : "rewarded") + " closed");
    }
}

TEST(OverlayAds, BannersStandAtTheirAnchorAndSizeAndGoByName) {
    Screen_ f;
    OverlayAds ads;
    BannerRequest panel;
    panel.Name = "defaultBanner";
    panel.Width = 290;
    panel.Height = 240;
    panel.Anchor = BannerAnchor::MiddleLeft;
    ads.ShowBanner(panel);
    GameObject* banner = f.w.World().Find("Ad banner defaultBanner/Banner");
    ASSERT_TRUE(banner);
    const UiRect* r = banner->GetComponent<UiRect>();
    // MiddleLeft becomes x 0 and y 0.5, and the requested 290 by 240 arrives unscaled as the
    // SizeDelta.
    EXPECT_EQ(r->AnchorMin, glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(r->SizeDelta, glm::vec2(290.0f, 240.0f));
    ads.ShowBanner(panel);
    // The frame gives the replaced banner time to leave the world before canvases are counted.
    f.w.RunFrames(1);
    std::vector<Canvas*> canvases;
    f.w.World().FindObjectsOfType(canvases);
    // One canvas is the fixture's own and one the banner's; a banner that was added instead of
    // replaced would make three.
    EXPECT_EQ(canvases.size(), 2u) << "the same name replaces its banner";
    ads.RemoveBanner("defaultBanner");
    f.w.RunFrames(1);
    EXPECT_FALSE(f.w.World().Find("Ad banner defaultBanner"));
    EXPECT_TRUE(f.w.Log().Contains("ADS: banner 'defaultBanner' of 290 x 240 at middle left asked"));
}

TEST(UiDialogs, DialogsShowTheirTextsAndReportThePressedButtonOnce) {
    Screen_ f;
    auto links = std::make_shared<RecordingLinkOpener>();
    // The dialog opens its link through the global services, so a recorder placed there shows what
    // was opened.
    Services::Global().Links = links;
    UiDialogs dialogs;
    std::vector<RateButton> pressed;
    // The fifth text is empty, which leaves out the declining button: Button0 is Rate Now and
    // Button1 is Later.
    dialogs.RateUs({"Like this game?", "Please rate it.", "Rate Now", "Later", "", "market://details?id=x"},
                   [&](RateButton b) { pressed.push_back(b); });
    ASSERT_TRUE(f.Shown("Dialog/Backdrop/Card/Button1"));
    EXPECT_FALSE(f.w.World().Find("Dialog/Backdrop/Card/Button2")) << "no declining button without its text";
    EXPECT_EQ(f.w.World().Find("Dialog/Backdrop/Card/Title")->GetComponent<Text>()->Content,
              "Like this game?");
    f.Tap("0.5 0.2");
    EXPECT_EQ(f.underneath, 0) << "the dialog is modal";
    // Two buttons side by side under the message, on the card.
    f.Tap("0.4115 0.648"); // Rate Now
    EXPECT_EQ(pressed, std::vector<RateButton>{RateButton::Rate});
    dialogs.RateUs({"Like this game?", "Please rate it.", "Rate Now", "Later", "", "market://details?id=x"},
                   [&](RateButton b) { pressed.push_back(b); });
    f.Tap("0.5885 0.648"); // Later
    EXPECT_EQ(pressed, (std::vector<RateButton>{RateButton::Rate, RateButton::Remind}));
    dialogs.RateUs({"Like this game?", "Please rate it.", "Rate Now", "Later", "", "market://details?id=x"},
                   [&](RateButton b) { pressed.push_back(b); });
    // Both clicks are made directly, with no frame between them, so the second reaches a dialog
    // that has already answered. The third entry must be Rate with no Remind after it.
    f.w.World().Find("Dialog/Backdrop/Card/Button0")->GetComponent<Button>()->Click();
    f.w.World().Find("Dialog/Backdrop/Card/Button1")->GetComponent<Button>()->Click();
    f.w.RunFrames(1);
    EXPECT_EQ(pressed, (std::vector<RateButton>{RateButton::Rate, RateButton::Remind, RateButton::Rate}))
        << "two presses in one frame answer once";
    // Rate was answered twice, by tap and by Click, and gives two links; Later opens none.
    EXPECT_EQ(links->Opened, (std::vector<std::string>{"market://details?id=x", "market://details?id=x"}));
    EXPECT_FALSE(f.w.World().Find("Dialog"));

    bool ok = false;
    dialogs.Message("No Internet!", "Please connect to internet and try again.", "OK", [&] { ok = true; });
    f.w.World().Find("Dialog/Backdrop/Card/Button0")->GetComponent<Button>()->Click();
    EXPECT_TRUE(ok);
    // The services outlive the test, so the recorder is taken out again before another test can
    // meet it.
    Services::Global() = {};
}

} // namespace
