// The in-house banner and the menu's in-house ads on the shipped templates and menu.

#include "ads/AdServices.hpp"

#include "ads/AdFlags.hpp"
#include "ads/HideBanner.hpp"
#include "ads/HouseBannerTimer.hpp"
#include "ads/MainMenuIH.hpp"
#include "ads/NutralBuild.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Screen.hpp"

#include <gtest/gtest.h>

using namespace platform;
using ads_test::ContentWorld;

namespace {

// Restores the default headless screen after a test that sets its own.
struct ScreenOf {
    // The size goes to the static Screen rather than to a world, so it would outlast the test if
    // the destructor did not put 1280 x 720 back.
    ScreenOf(int w, int h, float dpi) { Screen::Set(w, h, dpi); }
    ~ScreenOf() { Screen::Set(1280, 720); }
};

TEST(HouseBannerTimer, LaysTheStripOutForAPhoneOrATabletOrKeepsTheTopBanner) {
    const struct {
        const char* Name;
        int Banner;
        int Width, Height;
        float Dpi;
        bool Strip, Top;
        float ScaleY;
    } cases[] = {
        {"7-inch 1920 x 1080 tablet", 1, 1920, 1080, 314.7f, true, false, 0.75f},
        {"6-inch 1920 x 1080 phone", 1, 1920, 1080, 367.2f, true, false, 0.45f},
        {"2340 x 1080 phone", 1, 2340, 1080, 96.0f, true, false, 0.45f},
        {"top banner", 2, 1920, 1080, 314.7f, false, true, 1.0f},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        // Screen and preference are both set before the banner is instantiated, because its layout
        // depends on them.
        ScreenOf screen(c.Width, c.Height, c.Dpi);
        Prefs::Global().SetInt("banner", c.Banner);
        GameObject* ban = f.w.Scenes().Instantiate("Ban");
        // These frames let the banner lay itself out and drop the child it does not keep. Exactly
        // one child may be left.
        f.w.RunFrames(2);
        EXPECT_EQ(Prefs::Global().GetInt("update"), 1) << c.Name;
        ASSERT_EQ(ban->transform().ChildCount(), 1u) << c.Name;
        GameObject* kept = ads::Child(ban, 0);
        EXPECT_EQ(kept->Name(), c.Strip ? "Strip" : "Top") << c.Name;
        if (c.Strip) {
            EXPECT_EQ(kept->transform().LocalScale(), glm::vec3(2.3f, c.ScaleY, 1.0f)) << c.Name;
        }
    }
}

// The first row is the allowed state, and each later row changes one flag of it, so a failure
// names the flag that was ignored.
TEST(HouseBannerTimer, RebuildsEveryMinuteOnlyWhileAllowed) {
    const struct {
        const char* Name;
        int Pop, Banner, Adspur;
        bool Rebuilt;
    } cases[] = {
        {"allowed", 1, 1, 0, true},
        {"menu panel open", 0, 1, 0, false},
        {"no banner style", 1, 0, 0, false},
        {"ads removed", 1, 1, 1, false},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        Prefs::Global().SetInt("POP", c.Pop);
        Prefs::Global().SetInt("banner", c.Banner);
        Prefs::Global().SetInt("adspur", c.Adspur);
        // A Ref turns false once its object is destroyed, which is how the test sees the rebuild.
        // A raw pointer could not tell.
        Ref<GameObject> first(f.w.Scenes().Instantiate("Ban"));
        f.w.RunFor(59.0);
        EXPECT_TRUE(first) << c.Name << ": not before the minute";
        // 59 + 1.5 = 60.5 seconds, just past the minute. The banner must exist afterwards in every
        // case, either the fresh one or the one left alone.
        f.w.RunFor(1.5);
        EXPECT_EQ(!first, c.Rebuilt) << c.Name;
        GameObject* now = ads::Banner();
        ASSERT_TRUE(now) << c.Name;
        if (c.Rebuilt) {
            EXPECT_TRUE(ads::Child(now, 0)->ActiveSelf()) << c.Name << ": the fresh strip shows";
            // 121 seconds in total, past the second rebuild at about 120. The old pointer is only
            // compared here, never followed, since its object should be gone.
            f.w.RunFor(60.5);
            EXPECT_NE(ads::Banner(), now) << c.Name << ": and again a minute later";
        }
    }
}

// "Hbanner" is 1 while a hiding screen is open and 0 again once it closes or is destroyed.
TEST(HideBanner, AScreenThatHidesTheBannerDropsItAndBringsAFreshOneBackWhenItCloses) {
    ContentWorld f;
    Prefs::Global().SetInt("banner", 1);
    Ref<GameObject> first(f.w.Scenes().Instantiate("Ban"));
    f.w.RunFrames(2);
    GameObject& screen = f.w.Create("Pause");
    screen.AddComponent<HideBanner>();
    // One frame is enough for the screen to destroy the banner and raise its flag.
    f.w.RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(Prefs::Global().GetInt("Hbanner"), 1);
    // No frame runs before the checks below, so the flag and the fresh banner must come from the
    // deactivation itself.
    screen.SetActive(false);
    EXPECT_EQ(Prefs::Global().GetInt("Hbanner"), 0);
    GameObject* again = ads::Banner();
    ASSERT_TRUE(again);
    EXPECT_TRUE(ads::Child(again, 0)->ActiveSelf());
    // A screen that goes with its scene leaves no banner behind in it.
    screen.SetActive(true);
    // The screen is destroyed while still active. The flag has to drop as it does on closing, but
    // no new banner may appear.
    f.w.World().Destroy(&screen);
    f.w.RunFrames(1);
    EXPECT_FALSE(ads::Banner());
    EXPECT_EQ(Prefs::Global().GetInt("Hbanner"), 0);
}

TEST(HouseBannerKeeper, KeepsTheStripOnLaterScreensUnlessHiddenOrAdsRemoved) {
    const struct {
        const char* Name;
        int Banner, Hbanner, Adspur;
        bool Strip;
    } cases[] = {
        {"shown", 1, 0, 0, true},
        {"no banner style", 0, 0, 0, false},
        {"a screen hides it", 1, 1, 0, false},
        {"ads removed", 1, 0, 1, false},
    };
    for (const auto& c : cases) {
        ContentWorld f;
        // The scene is loaded before the flags are set and the banner is placed, so the keeper is
        // already there when the banner arrives.
        ASSERT_TRUE(f.w.Scenes().LoadScene("LevelSelection")) << "a scene after the first, with a keeper";
        Prefs::Global().SetInt("banner", c.Banner);
        Prefs::Global().SetInt("Hbanner", c.Hbanner);
        Prefs::Global().SetInt("adspur", c.Adspur);
        GameObject* ban = f.w.Scenes().Instantiate("Ban");
        f.w.RunFrames(2);
        // Only the strip's active state differs between the rows. The banner object stays in each
        // of them, so the raw pointer can still be used.
        EXPECT_EQ(ads::Child(ban, 0)->ActiveSelf(), c.Strip) << c.Name;
    }
}

// The menu places its in-house ads, and leaving it marks its panel closed.
TEST(MainMenuIH, TheMenuShowsItsInHouseAdsOutsideTheFamilyBuildAndLeavingItShowsTheStrip) {
    for (int family : {0, 1}) {
        ContentWorld f;
        // The menu acts on these preferences as it comes up, so they are written before the scene
        // loads.
        Prefs::Global().SetInt("IsFamily", family);
        Prefs::Global().SetInt("banner", 1);
        ASSERT_TRUE(f.w.Scenes().LoadScene("MainMenu"));
        f.w.RunFrames(2);
        const bool inHouse = family == 0;
        // Instantiated templates carry the "(Clone)" suffix, so finding that name shows that the
        // menu placed the ad itself.
        EXPECT_EQ(ads::Named("Inhouse_Ads(Clone)") != nullptr, inHouse) << family;
        EXPECT_EQ(ads::Named("Big(Clone)") != nullptr, inHouse) << family;
        ASSERT_TRUE(ads::Banner()) << "every build has the banner";
        GameObject* cards = f.w.World().Find("Canvas/2");
        ASSERT_TRUE(cards);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(ads::Child(cards, i)->ActiveSelf(), inHouse) << family;
        EXPECT_FALSE(ads::Child(ads::Banner(), 0)->ActiveSelf()) << "no strip over the menu";

        // Disabling the component stands for leaving the menu. "POP" must turn 1, the strip must
        // show and the three cards must go off, all without another frame.
        f.w.World().Find("Menu")->GetComponent<MainMenuIH>()->SetEnabled(false);
        EXPECT_EQ(Prefs::Global().GetInt("POP"), 1);
        EXPECT_TRUE(ads::Child(ads::Banner(), 0)->ActiveSelf());
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(ads::Child(cards, i)->ActiveSelf()) << family;
        if (inHouse) {
            // Only the cards on the menu go off. The big in-house ad keeps its card.
            EXPECT_TRUE(f.w.World().Find("Big(Clone)/Frame/Inner/Card"));
        }
    }
}

TEST(HouseAdsPanelTimer, TheOtherGamesPanelRefreshesTheMoreAppsPageEveryElevenSecondsOutsideTheFamilyBuild) {
    for (int family : {0, 1}) {
        ContentWorld f;
        Prefs::Global().SetInt("IsFamily", family);
        ASSERT_TRUE(f.w.Scenes().LoadScene("MainMenu"));
        f.w.RunFrames(2);
        GameObject* panel = f.w.World().Find("Canvas/1");
        EXPECT_EQ(panel != nullptr, family == 0) << "gone in the family build";
        if (!panel) continue;
        EXPECT_TRUE(ads::Child(panel, 2)->ActiveSelf());
        // The refreshes fall due at about 11 and 22 seconds. The checks at 10.5, 11.5 and 22.5
        // seconds therefore see 0, 1 and 2.
        f.w.RunFor(10.5);
        EXPECT_EQ(f.s.moreApps->Refreshes, 0);
        f.w.RunFor(1.0);
        EXPECT_EQ(f.s.moreApps->Refreshes, 1);
        f.w.RunFor(11.0);
        EXPECT_EQ(f.s.moreApps->Refreshes, 2);
    }
}

TEST(NutralBuild, FiveSecondsInTheBuildTurnsNeutralAndTheInHouseAdsGo) {
    ContentWorld f;
    Prefs::Global().SetInt("banner", 1);
    ASSERT_TRUE(f.w.Scenes().LoadScene("MainMenu"));
    f.w.Create("Neutral").AddComponent<NutralBuild>();
    // The checks at 4.5 and 5.5 seconds lie on either side of the five-second wait, so the ads
    // must still be there at the first and gone at the second.
    f.w.RunFor(4.5);
    EXPECT_TRUE(ads::Named("Big(Clone)"));
    f.w.RunFor(1.0);
    EXPECT_EQ(Prefs::Global().GetInt("IsFamily"), 1);
    EXPECT_EQ(Prefs::Global().GetInt("MGRU"), 1);
    EXPECT_EQ(Prefs::Global().GetInt("banner"), 0);
    for (const char* name : {"Big(Clone)", "Ban(Clone)", "Inhouse_Ads(Clone)"})
        EXPECT_FALSE(ads::Named(name)) << name;
}

} // namespace
