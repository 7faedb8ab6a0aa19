// The desktop ad services in the real game, played through taps: the menu's ad button brings
// the overlay, which holds the menu until it is closed; a level played to its end writes its
// screen views to analytics.log, and Next brings the interstitial over the next level's load.

#include "e2e/HousePlayer.hpp"

#include "platform/app/Application.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform;
using house_test::Player;

namespace {

// Puts the desktop services into the global slots for the length of one test. It needs the
// player's data folder for its log, so it is built after the Player and, as a local, is destroyed
// before it.
struct DesktopAds {
    // One object fills both ad slots, so every request ends up at the same overlay.
    std::shared_ptr<OverlayAds> ads = std::make_shared<OverlayAds>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    explicit DesktopAds(const std::string& analyticsFile) {
        Services::Global().Ads = ads;
        Services::Global().AdNetwork = ads;
        Services::Global().Links = links;
        Services::Global().Analytics = std::make_shared<FileAnalytics>(analyticsFile);
    }
    // Empties all the slots, so the next test does not inherit these services.
    ~DesktopAds() { Services::Global() = {}; }
};

// Becomes active only some time after the overlay appears, so the tests wait up to 3.5 s for it
// before tapping.
constexpr const char* Close = "Ad overlay/Backdrop/Card/Close";

TEST(AdsFlow, TheMenuAdButtonShowsTheOverlayWhichHoldsTheMenuUntilClosed) {
    Player p;
    p.Begin();
    DesktopAds services(p.w.Data().File("analytics.log"));
    ASSERT_TRUE(p.w.Scenes().LoadScene("Splash"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 10.0));
    p.w.RunFrames(2);
    EXPECT_EQ(Prefs::Global().GetInt("Show_Ads"), 1) << "the splash set the build's ad flags";
    EXPECT_TRUE(p.ActiveAt("Canvas/2/Feed")) << "the menu's in-house cards";

    p.TapAt("Canvas/AdButton");
    ASSERT_TRUE(p.ActiveAt("Ad overlay/Backdrop/Card"));
    EXPECT_FALSE(p.ActiveAt(Close));
    // The button is still there under the overlay; half a second without the loading panel shows
    // that the tap did not reach it.
    p.TapOn(*p.Find("Canvas/PlayButton"));
    p.w.RunFor(0.5);
    EXPECT_FALSE(p.ActiveAt("Canvas/Loading")) << "the menu under the ad takes no tap";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt(Close); }, 3.5));
    p.TapAt(Close);
    // The overlay is gone from the scene, not just hidden, which frees the menu for the same tap
    // that failed before.
    EXPECT_FALSE(p.Find("Ad overlay"));
    p.TapAt("Canvas/PlayButton");
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("LevelSelection"); }, 3.0));
    GameObject* banner = p.Find("Ban(Clone)/Strip");
    ASSERT_TRUE(banner) << "leaving the menu shows the in-house strip";
    EXPECT_EQ(Prefs::Global().GetInt("POP"), 1);
    EXPECT_TRUE(p.w.Log().Contains("ADS: interstitial asked"));
}

TEST(AdsFlow, ALevelPlayedToItsEndReportsItsScreenViewsAndNextShowsAnInterstitial) {
    Player p;
    DesktopAds services(p.w.Data().File("analytics.log"));
    // Set by hand because this test skips the splash, which sets the flag in the test above.
    Prefs::Global().SetInt("Show_Ads", 1);
    Prefs::Global().SetInt("Activity", 0); // level 1, the shortest to win
    ASSERT_TRUE(p.Load());
    EXPECT_FALSE(p.Find("Ban(Clone)")) << "no in-house banner over the play screen";
    GameObject* bottle = p.Item("Bottle");
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    p.Tap("UseButton");
    p.EndsOnTheCompletePanel("X100", 100);
    p.Tap("MissionCompletePanel/NextButton");
    EXPECT_TRUE(p.ActiveAt("Ad overlay/Backdrop/Card")) << "the interstitial between the levels";
    // The next level loads and starts while the overlay is still open, so the ad does not hold up
    // the change of level.
    ASSERT_TRUE(p.w.RunUntil([&] { return p.w.Log().Contains("Level2 Activity Start"); }, 8.0));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt(Close); }, 3.5));
    p.TapAt(Close);
    EXPECT_FALSE(p.Find("Ad overlay"));

    // Read while the services are still alive, so each view must have reached the file without
    // waiting for them to shut down.
    const std::string text = testing_support::ReadWholeFile(p.w.Data().File("analytics.log"));
    // The leading space and the line break tie each name to the end of its line, so a longer name
    // that merely begins the same way would not match.
    for (const char* view :
         {" screen_view Level1 Activity Start\n", " screen_view Level1 Activity Completed\n",
          " screen_view Level2 Activity Start\n"})
        EXPECT_NE(text.find(view), std::string::npos) << view << " in\n" << text;
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

} // namespace
