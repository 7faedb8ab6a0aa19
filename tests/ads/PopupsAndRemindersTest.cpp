// The rate-us popup, the no-network message, the return reminder, the ad network's events
// and the rule that no failing service ever reaches the player.

#include "ads/AdServices.hpp"

#include "ads/AdFlags.hpp"
#include "ads/NativeAdsController.hpp"
#include "ads/NativeDialog.hpp"
#include "ads/NetworkAdsListener.hpp"
#include "ads/NutralBuild.hpp"
#include "ads/PopupView.hpp"
#include "ads/ShowGameAds.hpp"
#include "ads/ShowIndieAds.hpp"
#include "ads/TestNotifications.hpp"
#include "core/GameManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "progress/Menus.hpp"

#include <gtest/gtest.h>

using namespace platform;
using ads_test::ContentWorld;

namespace {

// PopupView::internet is static and outlives the world. It is set on both sides of a test, so that
// neither an earlier test nor this one can leave it false for the next.
struct Popups : ContentWorld {
    Popups() { PopupView::internet = true; }
    ~Popups() { PopupView::internet = true; }
    // Each call creates another popup object, so calling it twice in a test gives two popups that
    // share the static flag.
    PopupView& View() { return w.Create("Popup").AddComponent<PopupView>(); }
};

// The popup needs "POP" at 1 and "MGRU" at 0. The second and third rows each break one of these
// conditions.
TEST(PopupView, TheRateUsPopupComesTwoSecondsInOnceTheMenuPanelClosedUnlessTurnedOff) {
    const struct {
        int Pop, Mgru;
        bool Shown;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
    for (const auto& c : cases) {
        Popups f;
        Prefs::Global().SetInt("POP", c.Pop);
        Prefs::Global().SetInt("MGRU", c.Mgru);
        f.View();
        // 1.9 seconds is just short of the two-second delay, and the 0.2 below brings the time to
        // 2.1, just past it.
        f.w.RunFor(1.9);
        EXPECT_TRUE(f.s.dialogs->Opened.empty());
        f.w.RunFor(0.2);
        ASSERT_EQ(f.s.dialogs->Opened.size(), c.Shown ? 1u : 0u) << c.Pop << c.Mgru;
        // The "RUR" event goes with the popup: it is sent once when the popup opens, and not at
        // all when the popup is held back.
        EXPECT_EQ(f.s.analytics->Events,
                  c.Shown ? std::vector<std::string>{"RUR"} : std::vector<std::string>{});
        if (!c.Shown) continue;
        const auto& popup = f.s.dialogs->Opened[0];
        EXPECT_EQ(popup.Kind, "rate");
        EXPECT_EQ(popup.Title, "Like this game?");
        EXPECT_EQ(popup.Message, "Please take a moment to rate it. Thanks for your support!");
        EXPECT_EQ(popup.Buttons, (std::vector<std::string>{"Rate Now", "Later", ""}));
        EXPECT_EQ(popup.Url, "market://details?id=games.nook.babycare");
        // The test plays the player's part by calling the callback that the popup handed to the
        // dialog service. Each of the three answers must leave its own line in the log.
        f.s.dialogs->RateDone(RateButton::Remind);
        f.s.dialogs->RateDone(RateButton::Rate);
        f.s.dialogs->RateDone(RateButton::Decline);
        EXPECT_TRUE(f.w.Log().Contains("Remind Button pressed"));
        EXPECT_TRUE(f.w.Log().Contains("Rate Button pressed"));
        EXPECT_TRUE(f.w.Log().Contains("Declined Button pressed"));
    }
}

TEST(PopupView, NeverAfterTheNeutralBuildRan) {
    Popups f;
    // "POP" is 1, so the popup would be due if the neutral build had not run.
    Prefs::Global().SetInt("POP", 1);
    f.w.Create("Neutral").AddComponent<NutralBuild>();
    // 5.2 seconds takes the neutral build past its five-second wait before the popup exists. The
    // popup then gets 3 seconds, more than its own two-second delay.
    f.w.RunFor(5.2);
    f.View();
    f.w.RunFor(3.0);
    EXPECT_TRUE(f.s.dialogs->Opened.empty());
}

TEST(PopupView, NoInternetIsSaidAtMostOncePerRun) {
    Popups f;
    f.View();
    f.w.RunFrames(5);
    EXPECT_TRUE(f.s.dialogs->Opened.empty()) << "a network is there";
    // From here ten frames pass without a network and a second popup joins halfway. One message in
    // total shows that neither later frames nor another popup repeat it.
    f.s.net->Up = false;
    f.w.RunFrames(5);
    f.View();
    f.w.RunFrames(5);
    ASSERT_EQ(f.s.dialogs->Opened.size(), 1u);
    EXPECT_EQ(f.s.dialogs->Opened[0].Title, "No Internet!");
    EXPECT_EQ(f.s.dialogs->Opened[0].Message, "Please connect to internet and try again.");
    f.s.dialogs->MessageDone();
    EXPECT_TRUE(f.w.Log().Contains("Ok button Clicked"));
}

TEST(NativeDialog, TwoButtonDialogsCarryTheirTextsAndAddressAndLogTheAnswer) {
    ContentWorld f;
    // Without button texts the dialog falls back to "Yes" and "No", as the check on the first
    // opened dialog shows.
    NativeDialog plain("Leave?", "The level is not done.");
    NativeDialog store("New game", "Try it?", "Open", "Not now");
    // The address has to be set before init(), because init() opens the dialog with what it holds
    // at that moment.
    store.SetUrlString("https://example.org/game");
    plain.init();
    store.init();
    ASSERT_EQ(f.s.dialogs->Opened.size(), 2u);
    EXPECT_EQ(f.s.dialogs->Opened[0].Buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(f.s.dialogs->Opened[1].Buttons, (std::vector<std::string>{"Open", "Not now"}));
    EXPECT_EQ(f.s.dialogs->Opened[1].Url, "https://example.org/game");
    // The flag passed to the callback is the answer: true is logged as the yes button and false as
    // the no button, whatever texts the buttons carry.
    f.s.dialogs->DialogDone(true);
    f.s.dialogs->DialogDone(false);
    EXPECT_TRUE(f.w.Log().Contains("Yes button pressed"));
    EXPECT_TRUE(f.w.Log().Contains("No button pressed"));
}

TEST(TestNotifications, LosingFocusSchedulesAReminderThreeHoursAheadAndTheOpeningDataShows) {
    ContentWorld f;
    // The opening data must be in place before the template is instantiated, since the component
    // puts it into its text during the first frame.
    f.s.notifications->Opening = "babycare-return-reminder";
    GameObject* reminder = f.w.Scenes().Instantiate("Notification");
    ASSERT_TRUE(reminder);
    f.w.RunFrames(1);
    auto* component = reminder->GetComponent<TestNotifications>();
    EXPECT_EQ(f.s.notifications->Initialized, 1);
    EXPECT_EQ(component->openText->Content, "babycare-return-reminder");
    // Losing focus schedules one reminder, 3 x 60 = 180 minutes ahead. Its message may be any
    // entry of the component's list, so the test checks membership and not a fixed text.
    f.w.World().BroadcastApplicationFocus(false);
    ASSERT_EQ(f.s.notifications->Scheduled.size(), 1u);
    const auto& n = f.s.notifications->Scheduled[0];
    EXPECT_EQ(n.Title, "Baby Care");
    EXPECT_EQ(n.At, 180) << "minutes ahead";
    EXPECT_NE(std::find(component->messeges.begin(), component->messeges.end(), n.Message),
              component->messeges.end());
    EXPECT_EQ(n.Data, TestNotifications::ReminderData);
    // Getting the focus back initializes the notifications a second time, after the first time at
    // the start.
    f.w.World().BroadcastApplicationFocus(true);
    EXPECT_EQ(f.s.notifications->Initialized, 2);
}

// "AmazonAds" chooses which network id is initialized. It also decides whether a failed banner is
// removed and replaced by the strip or only logged.
TEST(NetworkAdsListener, ALoadedInterstitialShowsAndAnAmazonBannerThatFailsGivesWayToTheStrip) {
    for (int amazon : {0, 1}) {
        ContentWorld f;
        Prefs::Global().SetInt("AmazonAds", amazon);
        Prefs::Global().SetInt("banner", 1);
        GameObject* ban = f.w.Scenes().Instantiate("Ban");
        f.w.Create("Ads").AddComponent<NetworkAdsListener>();
        f.w.RunFrames(2);
        ASSERT_FALSE(f.s.network->Requests.empty());
        EXPECT_EQ(f.s.network->Requests[0],
                  amazon ? "init babycare-amazon-network" : "init babycare-play-network");
        // The test raises the network's events itself, in the form kind, what happened, and
        // detail.
        f.s.network->Events({"interstitial", "loaded", {}});
        f.s.network->Events({"banner", "failed to load", "defaultBanner"});
        EXPECT_TRUE(f.w.Log().Contains("interstitial loaded"));
        EXPECT_TRUE(f.w.Log().Contains("banner failed to load defaultBanner"));
        // The whole request list is compared, so an extra request fails too. With Amazon it is
        // init, show, remove; otherwise it ends after show.
        std::vector<std::string> want{f.s.network->Requests[0], "show interstitial"};
        if (amazon) want.push_back("remove defaultBanner");
        EXPECT_EQ(f.s.network->Requests, want);
        EXPECT_EQ(ads::Child(ban, 0)->ActiveSelf(), amazon == 1);
    }
}

TEST(NativeAdsController, AScreenOfNativeAdsShowsTheMenuCardsOrThePanelBannerAndUndoesIt) {
    for (int family : {0, 1}) {
        ContentWorld f;
        ASSERT_TRUE(f.w.Scenes().LoadScene("MainMenu"));
        f.w.RunFrames(2);
        // The flags change only after the menu has loaded, so both rounds start from the same menu
        // and differ only in what the controller does.
        Prefs::Global().SetInt("POP", 1);
        Prefs::Global().SetInt("banner", 0);
        Prefs::Global().SetInt("IsFamily", family);
        GameObject* cards = f.w.World().Find("Canvas/2");
        // The cards are switched off by hand first, so a card that is active later was turned on
        // by the controller.
        for (int i = 0; i < 3; ++i)
            ads::SetChildActive(cards, i, false);
        GameObject& screen = f.w.Create("NativeAds");
        screen.AddComponent<NativeAdsController>();
        EXPECT_EQ(ads::Child(cards, 0)->ActiveSelf(), family == 0);
        EXPECT_EQ(ads::Child(cards, 1)->ActiveSelf(), family == 0);
        EXPECT_FALSE(ads::Child(cards, 2)->ActiveSelf());
        // Deactivating the screen has to undo what it showed: the cards go off again, or in the
        // family build the network banner that was requested is removed.
        screen.SetActive(false);
        EXPECT_FALSE(ads::Child(cards, 0)->ActiveSelf());
        EXPECT_EQ(f.s.network->Requests,
                  family ? (std::vector<std::string>{"banner defaultBanner 290x240 3 margin 0",
                                                     "remove defaultBanner"})
                         : std::vector<std::string>{});
    }
}

// Every way in: the play scene's and the menu's buttons, the screens and the debug panels.
TEST(AdServices, FailingServicesAreSwallowedAndLoggedNeverReachingThePlayer) {
    ContentWorld f;
    PopupView::internet = true;
    // These flags open the ways to the services. "POP" lets the rate popup come, and "IsFamily"
    // sends the native ads screen to the network banner instead of the menu cards.
    Prefs::Global().SetInt("Show_Ads", 1);
    Prefs::Global().SetInt("POP", 1);
    Prefs::Global().SetInt("IsFamily", 1);
    // The services fail before any component is created, so the calls made while components start
    // up are covered as well.
    f.s.FailAll();
    auto& gm = f.w.Create("GameManager").AddComponent<Nook::GameManager>();
    auto& menu = f.w.Create("Menu").AddComponent<MainMenu>();
    // The block ends with 2.5 seconds of play, which takes in the popup's two-second delay, and a
    // loss of focus, which schedules the reminder.
    EXPECT_NO_THROW({
        gm.ShowAdds();
        gm.RewardedAds();
        gm.LogAnalyticsEvent("Level1 Activity Start");
        menu.ShowAdds();
        menu.RateUs();
        menu.MoreGames();
        menu.LogAnalyticsEvent("Menu");
        f.w.Create("Game").AddComponent<ShowGameAds>().ShowInterstitial();
        f.w.Create("Indie").AddComponent<ShowIndieAds>().PanelBanner();
        f.w.Create("Native").AddComponent<NativeAdsController>();
        f.w.Create("Popup").AddComponent<PopupView>();
        f.w.Create("Listener").AddComponent<NetworkAdsListener>();
        f.w.Scenes().Instantiate("Notification");
        f.w.RunFor(2.5);
        f.w.World().BroadcastApplicationFocus(false);
    });
    for (const char* line :
         {"ShowAdds", "RewardedAds", "Ads Error", "Analytic Error", "Level1 Activity Start"})
        EXPECT_TRUE(f.w.Log().Contains(line)) << line;
    // A swallowed failure must still leave its line in the log, but not as an error.
    EXPECT_EQ(f.w.Log().ErrorCount(), 0u);
    PopupView::internet = true;
}

} // namespace
