// The level buttons against "UnlockLevel", the main menu's start, volume, links and the
// guarded ad and analytics calls.

#include "support/TestWorld.hpp"

#include "platform/app/Application.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"
#include "progress/Menus.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Levels {
    TestWorld w;
    LevelSelection* select;
    std::vector<Button*> buttons;
    explicit Levels(int count) {
        select = &w.Create("LevelSelection").AddComponent<LevelSelection>();
        for (int i = 0; i < count; ++i) {
            GameObject& b = w.Create("Level" + std::to_string(i + 1));
            Button& button = b.AddComponent<Button>();
            // Every button starts closed, with its lock showing, so an open one can only be the
            // component's doing.
            button.SetInteractable(false);
            // The lock has to be the button's first child, since Open and Locked both look at
            // child 0.
            w.Create("Lock", &b.transform());
            buttons.push_back(&button);
            select->levels.emplace_back(&button);
        }
    }
    bool Open(int i) const {
        // Not simply the opposite of Locked: a button that can be tapped but still shows its lock
        // is neither, so a half-done change fails whichever of the two is asked for.
        return buttons[i]->Interactable && !buttons[i]->transform().GetChild(0)->gameObject().ActiveSelf();
    }
    bool Locked(int i) const {
        return !buttons[i]->Interactable && buttons[i]->transform().GetChild(0)->gameObject().ActiveSelf();
    }
};

// Puts recorders in place of the platform's services. The pointers are shared, so a test can read
// through its own what the menu sent through the global ones.
struct Services_ {
    std::shared_ptr<RecordingAds> ads = std::make_shared<RecordingAds>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLinkOpener> links = std::make_shared<RecordingLinkOpener>();
    Services_() {
        Services::Global().Ads = ads;
        Services::Global().Analytics = analytics;
        Services::Global().Links = links;
    }
    // Empties the global services, so the recorders do not stay in use for the tests that follow.
    ~Services_() { Services::Global() = {}; }
};

} // namespace

TEST(LevelSelection, OpensTheButtonsUpToTheHighestUnlockedLevel) {
    struct Case {
        // The number open is unlock + 1, held between 1 and the number of buttons: 3 opens 4, -3
        // still opens 1, 25 stops at 10, and 5 with three buttons stops at 3.
        int unlock, buttons, open;
    } cases[] = {{0, 10, 1},   {3, 10, 4},  {9, 10, 10}, {10, 10, 10},
                 {25, 10, 10}, {-3, 10, 1}, {0, 1, 1},   {5, 3, 3}};
    for (const Case& c : cases) {
        Levels l(c.buttons);
        Prefs::Global().SetInt("UnlockLevel", c.unlock);
        // Deliberately wrong, so the check below shows that the component stores its own count of
        // buttons.
        Prefs::Global().SetInt("TotalLevels", 99);
        l.w.Step();
        EXPECT_EQ(Prefs::Global().GetInt("TotalLevels"), c.buttons);
        // The log gives the stored number as it is, -3 or 25 included, and not the corrected one.
        EXPECT_TRUE(l.w.Log().Contains("Unlocked Level : " + std::to_string(c.unlock)));
        for (int i = 0; i < c.buttons; ++i)
            EXPECT_TRUE(i < c.open ? l.Open(i) : l.Locked(i))
                << "UnlockLevel " << c.unlock << ", button " << i;
    }
}

TEST(LevelSelection, ALevelButtonStoresItsLevelAndIgnoresTapsWhileLoading) {
    Levels l(3);
    l.w.WriteScene("Gameplay", R"({"objects": []})");
    l.select->PlayLevel(2);
    // No frame passes after the first tap, so its load is still under way and this one is dropped;
    // "Activity" stays at 2.
    l.select->PlayLevel(0);
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 2);
    ASSERT_NE(l.select->asynLoading, nullptr);
    EXPECT_EQ(l.select->asynLoading->SceneName(), "Gameplay");
}

TEST(MainMenu, UnmutesTheMusicAndMarksTheGameAsStartedOnce) {
    TestWorld w;
    GameObject& music = w.Create("Music");
    // The menu is given no reference to the source, so the tag is what leads it there.
    music.SetTag("BGM");
    AudioSource& source = music.AddComponent<AudioSource>();
    source.Mute = true;
    EXPECT_EQ(Prefs::Global().GetInt("NewGame"), 0);
    w.Create("Menu").AddComponent<MainMenu>();
    w.Step();
    EXPECT_FALSE(source.Mute);
    EXPECT_EQ(Prefs::Global().GetInt("NewGame"), 1);
}

TEST(MainMenu, VolumeSliderSetsTheMasterVolumeAndCharacterChoiceIsStored) {
    TestWorld w;
    MainMenu& menu = w.Create("Menu").AddComponent<MainMenu>();
    menu.Sound(0.25f);
    EXPECT_FLOAT_EQ(Application::MasterVolume(), 0.25f);
    // Above the range, so it is held at 1.
    menu.Sound(3.0f);
    EXPECT_FLOAT_EQ(Application::MasterVolume(), 1.0f);
    menu.SelectCharacter(1);
    EXPECT_EQ(Prefs::Global().GetInt("Character"), 1);
}

TEST(MainMenu, AdAndStoreRequestsReachTheirServicesAndFailuresStayInTheLog) {
    TestWorld w;
    Services_ s;
    w.Content().Write("ads.json",
                      R"({"Package": "games.example.test", "MoreGamesURL": "https://example.org/more"})");
    // Ads are asked for with "Show_Ads" at 1 and "adspur" at 0; setting "adspur" to 1 further down
    // stops the request, and the count stays at 1.
    Prefs::Global().SetInt("Show_Ads", 1);
    MainMenu& menu = w.Create("Menu").AddComponent<MainMenu>();
    menu.RateUs();
    menu.MoreGames();
    menu.ShowAdds();
    EXPECT_EQ(s.links->Opened, (std::vector<std::string>{"market://details?id=games.example.test",
                                                         "https://example.org/more"}));
    EXPECT_EQ(s.ads->Requests, std::vector<std::string>{"interstitial"});
    // Of the three calls only RateUs reports an event.
    EXPECT_EQ(s.analytics->Events, std::vector<std::string>{"RU"});
    Prefs::Global().SetInt("adspur", 1);
    menu.ShowAdds();
    EXPECT_EQ(s.ads->Requests.size(), 1u);

    // From here both recorders fail. The calls must still return, with the failure showing up in
    // the log alone.
    s.ads->Fail = true;
    s.analytics->Fail = true;
    menu.RateUs();
    EXPECT_EQ(w.Log().Count("Ads Error"), 1u) << "the rating page's screen view failed";
    // Lets ads through again, so the request really reaches the failing service and adds the
    // second "Ads Error".
    Prefs::Global().SetInt("adspur", 0);
    menu.ShowAdds();
    EXPECT_EQ(w.Log().Count("Ads Error"), 2u);
    menu.LogAnalyticsEvent("Menu");
    EXPECT_TRUE(w.Log().Contains("Menu"));
    EXPECT_TRUE(w.Log().Contains("Analytic Error"));
}

TEST(MainMenu, LinksOpenTheAuthoredAddressOrTheBuildsOwn) {
    TestWorld w;
    Services_ s;
    w.Content().Write(
        "application.json",
        R"({"Links": {"PrivacyPolicy": "https://example.org/privacy", "MoreGames": "market://search?q=x"}})");
    MainMenu& menu = w.Create("Menu").AddComponent<MainMenu>();
    menu.Open_PrivacyPolicy();
    // The component has no link of its own set here, so the address comes from application.json.
    menu.MoreGamesWithLink();
    // A link set on the component wins over the build's address for the same page.
    menu.PrivacyPolicyLink = "https://example.org/other";
    menu.PrivacyPolicyWithLink();
    // This scheme is refused: the address goes to the log and not to the opener, which is why the
    // list below ends after three entries.
    menu.RateUsLink = "javascript:alert(1)";
    menu.RateUsWithLink();
    EXPECT_EQ(s.links->Opened, (std::vector<std::string>{"https://example.org/privacy", "market://search?q=x",
                                                         "https://example.org/other"}));
    EXPECT_TRUE(w.Log().ContainsSubstring("refused to open 'javascript:alert(1)'"));
}
