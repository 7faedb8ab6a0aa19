// The ad façade and the start-up flags: which request each flag lets through.

#include "ads/AdServices.hpp"

#include "ads/AdFlags.hpp"
#include "ads/Adds.hpp"
#include "ads/AddsCalling.hpp"
#include "ads/DeviceTypeChecker.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;
using ads_test::ContentWorld;

namespace {

void SetFlags(std::initializer_list<std::pair<const char*, int>> flags) {
    for (auto& [key, value] : flags)
        Prefs::Global().SetInt(key, value);
}

// An interstitial needs adspur at 0, AmazonAds at 0 and Show_Ads at exactly 1, so 2 refuses just
// as 0 does. A rewarded ad depends on AmazonAds alone: with adspur at 1 the expected list is just
// "rewarded".
TEST(AddsCalling, InterstitialsAndRewardedAdsFollowTheRemovedAmazonAndShowAdsFlags) {
    const struct {
        const char* Name;
        int Adspur, Amazon, ShowAds;
        bool Interstitial, Rewarded;
    } cases[] = {
        {"allowed", 0, 0, 1, true, true},
        {"ads removed", 1, 0, 1, false, true},
        {"any removal value", -3, 0, 1, false, true},
        {"Amazon build", 0, 1, 1, false, false},
        {"Show_Ads 2", 0, 0, 2, false, true},
        {"Show_Ads never set", 0, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        // A new world per case brings new recording fakes, so Requests holds this case's calls
        // alone.
        ContentWorld f;
        SetFlags({{"adspur", c.Adspur}, {"AmazonAds", c.Amazon}, {"Show_Ads", c.ShowAds}});
        AddsCalling::Show_Ads();
        AddsCalling::Show_Rewarded_Ads();
        std::vector<std::string> want;
        if (c.Interstitial) want.push_back("interstitial");
        if (c.Rewarded) want.push_back("rewarded");
        EXPECT_EQ(f.s.ads->Requests, want) << c.Name;
    }
}

// The strip needs adspur 0 and a banner style other than 0; the panel banner needs adspur 0 and
// POP 1 and ignores the style. So style 0 with POP 1 gives a panel and no strip.
TEST(AddsCalling, BannersFollowTheRemovedBannerStyleAndPanelClosedFlags) {
    const struct {
        const char* Name;
        int Adspur, Banner, Pop;
        bool Strip, Panel;
    } cases[] = {
        {"all allowed", 0, 1, 1, true, true},
        {"top style", 0, 2, 1, true, true},
        {"ads removed", 1, 1, 1, false, false},
        {"no banner style", 0, 0, 1, false, true},
        {"menu panel still open", 0, 1, 0, true, false},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        // The strip is the first child of this template, so the template is placed before
        // Top_Banner runs; the panel banner shows up as a network request instead.
        GameObject* ban = f.w.Scenes().Instantiate("Ban");
        ASSERT_TRUE(ban);
        SetFlags({{"adspur", c.Adspur}, {"banner", c.Banner}, {"POP", c.Pop}});
        AddsCalling::Top_Banner();
        AddsCalling::Pannels_Banner();
        EXPECT_EQ(ads::Child(ban, 0)->ActiveSelf(), c.Strip) << c.Name;
        const std::vector<std::string> panel{"banner defaultBanner 290x240 3 margin 0"}; // 3: middle left
        EXPECT_EQ(f.s.network->Requests, c.Panel ? panel : std::vector<std::string>{}) << c.Name;
    }
}

TEST(AddsCalling, RemovingTheBannerClearsItsStyleAndTheAmazonBuildAlsoDropsTheNetworkOne) {
    for (int amazon : {0, 1}) {
        ContentWorld f;
        GameObject* ban = f.w.Scenes().Instantiate("Ban");
        SetFlags({{"banner", 1}, {"AmazonAds", amazon}});
        AddsCalling::Top_Banner();
        // Proves the strip was up, otherwise its absence after Remove_Banner would show nothing.
        ASSERT_TRUE(ads::Child(ban, 0)->ActiveSelf());
        AddsCalling::Remove_Banner();
        EXPECT_EQ(Prefs::Global().GetInt("banner"), 0);
        EXPECT_FALSE(ads::Child(ban, 0)->ActiveSelf());
        EXPECT_EQ(f.s.network->Requests,
                  amazon ? std::vector<std::string>{"remove defaultBanner"} : std::vector<std::string>{});
        // The style was cleared to 0 above, so asking again must not bring the strip back.
        AddsCalling::Top_Banner();
        EXPECT_FALSE(ads::Child(ban, 0)->ActiveSelf()) << "no style, no strip";
    }
}

// Outside the Amazon build IsFamily picks what More_Games opens: 0 the publisher search, 1 the
// app's own page, 2 nothing. The Amazon build opens its app page for both calls. One "RU" event is
// expected for each app page opened and none for the search, hence two links but one event in the
// first row.
TEST(AddsCalling, RatingAndMoreGamesOpenTheStorePageOfTheRunningBuild) {
    const std::string play = "market://details?id=games.nook.babycare";
    const std::string amazon = "amzn://apps/android?p=games.nook.babycare";
    const std::string more = "market://search?q=pub:Nook%20Games";
    const struct {
        const char* Name;
        int Amazon, Family;
        std::vector<std::string> Opened; // by Show_Rating, then More_Games
        std::vector<std::string> Views;
    } cases[] = {
        {"Google Play", 0, 0, {play, more}, {"RU"}},
        {"family build", 0, 1, {play, play}, {"RU", "RU"}},
        {"another family value", 0, 2, {play}, {"RU"}},
        {"Amazon", 1, 0, {amazon, amazon}, {"RU", "RU"}},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        SetFlags({{"AmazonAds", c.Amazon}, {"IsFamily", c.Family}});
        AddsCalling::Show_Rating();
        AddsCalling::More_Games();
        EXPECT_EQ(f.s.links->Opened, c.Opened) << c.Name;
        EXPECT_EQ(f.s.analytics->Events, c.Views) << c.Name;
    }
}

// SmartBanner wins over TopBanner: with both set the style is 1, with TopBanner alone 2, with
// neither 0. Once adspur is set the stored style is kept, so 2 stays 2 although SmartBanner is on.
// disapleit comes out 1 wherever the resulting style is not 0, and IsAmazon forces IsFamily to 0.
TEST(Adds, StartUpWritesTheFlagsOfTheBuildInOrder) {
    const struct {
        const char* Name;
        int Adspur, StoredBanner;
        bool Smart, Top, Family, Amazon;
        int Banner, Disapleit, IsFamily, AmazonAds;
    } cases[] = {
        {"bottom strip", 0, 0, true, true, false, false, 1, 1, 0, 0},
        {"top banner", 0, 0, false, true, false, false, 2, 1, 0, 0},
        {"no banner", 0, 2, false, false, false, false, 0, 0, 0, 0},
        {"ads removed keep the stored style", 1, 2, true, false, false, false, 2, 1, 0, 0},
        {"ads removed without a style", 1, 0, true, false, false, false, 0, 0, 0, 0},
        {"family", 0, 0, true, false, true, false, 1, 1, 1, 0},
        {"Amazon is never a family build", 0, 0, false, false, true, true, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        // 2ads and refresh start at 4 and 1 so that a missing reset shows in their sum below; POP
        // starts at 1 to show that it is left alone.
        SetFlags({{"adspur", c.Adspur}, {"banner", c.StoredBanner}, {"2ads", 4}, {"refresh", 1}, {"POP", 1}});
        // Left unplaced until its fields are set: the flags are written during Place, which would
        // otherwise see the defaults.
        GameObject& go = f.w.World().CreateUnplaced("Ads", nullptr, nullptr);
        Adds& adds = go.AddComponent<Adds>();
        adds.SmartBanner = c.Smart;
        adds.TopBanner = c.Top;
        adds.IsFamily = c.Family;
        adds.IsAmazon = c.Amazon;
        f.w.World().Place({&go});
        auto& p = Prefs::Global();
        EXPECT_EQ(p.GetInt("banner"), c.Banner) << c.Name;
        EXPECT_EQ(p.GetInt("disapleit"), c.Disapleit) << c.Name;
        EXPECT_EQ(p.GetInt("IsFamily"), c.IsFamily) << c.Name;
        EXPECT_EQ(p.GetInt("AmazonAds"), c.AmazonAds) << c.Name;
        EXPECT_EQ(p.GetInt("Show_Ads"), 1) << c.Name;
        EXPECT_EQ(p.GetInt("2ads") + p.GetInt("refresh"), 0) << c.Name;
        EXPECT_EQ(p.GetInt("POP"), 1) << c.Name << ": carried over";
    }
}

TEST(Adds, FirstFrameKeepsItAcrossLoadsKeepsTheScreenAwakeAndPlacesTheReminder) {
    ContentWorld f;
    GameObject& go = f.w.Create("Ads");
    go.AddComponent<Adds>();
    f.w.RunFrames(2);
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::NeverSleep);
    // The timeout is application-wide and outlasts this world, so it is put back for later tests.
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_TRUE(f.w.World().Find("Notification(Clone)"));
    const auto& kept = f.w.World().KeptScene().Roots;
    EXPECT_NE(std::find(kept.begin(), kept.end(), &go), kept.end());
}

TEST(DeviceTypeChecker, LongScreensAndSmallDiagonalsArePhones) {
    // Turns a wanted diagonal into a dpi: 1920x1080 has a diagonal of about 2203 pixels, so 7
    // inches needs about 314.7 dpi.
    const auto dpiFor = [](int w, int h, float inches) { return std::hypot(float(w), float(h)) / inches; };
    // The 2340x1080 row measures about 25.8 inches at 100 dpi and is still a phone, since its long
    // shape alone decides. The last row has a diagonal of 2560 pixels, 9.7 inches at 264 dpi, and
    // a quotient of 1, so it is a tablet.
    const struct {
        int Width, Height;
        float Dpi;
        ENUM_Device_Type Type;
    } cases[] = {
        {1920, 1080, dpiFor(1920, 1080, 7.0f), ENUM_Device_Type::Tablet}, // quotient 1, a 7-inch screen
        {1920, 1080, dpiFor(1920, 1080, 6.0f), ENUM_Device_Type::Phone},
        {1080, 1920, dpiFor(1920, 1080, 6.5f), ENUM_Device_Type::Phone}, // at most 6.5 inches
        {2340, 1080, 100.0f, ENUM_Device_Type::Phone},                   // quotient 2, however large
        {2048, 1536, 264.0f, ENUM_Device_Type::Tablet},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(c.Width, c.Height, c.Dpi), c.Type)
            << c.Width << "x" << c.Height << " at " << c.Dpi;
}

} // namespace
