// The game's frame played through the real content with scripted fingers and keys: the
// splash opens the menu, Play opens the level selection, a locked level ignores its tap and
// the first level stores its index and asks for the play scene; Escape goes back and asks
// before quitting; a tap on the locked character offers her for sale.

#include "support/TestWorld.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "progress/Menus.hpp"
#include "progress/Wallet.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Screen fractions (from the top left) of the controls, on the 1920 x 1080 canvas.
constexpr const char* PlayButton = "0.219 0.343";
constexpr const char* Level1 = "0.167 0.380";
constexpr const char* Level2 = "0.333 0.380";
constexpr const char* Nanny = "0.828 0.49";
constexpr const char* BuyButton = "0.406 0.593";
constexpr const char* QuitYes = "0.406 0.593";
constexpr const char* QuitNo = "0.594 0.593";

struct Game {
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    // This reference is bound from w, so w must stay declared above it: members are initialised in
    // the order they are declared.
    InputSystem& input = w.Engine().System<InputSystem>();

    Game() {
        // The UI is connected to the input system before a test can play a script, so that
        // scripted taps and keys have a way to the buttons. The SaveManager instance is reset here
        // and again in the destructor, so no Game starts with the one an earlier Game used.
        ConnectUiToInput(w.Engine());
        SaveManager::ResetInstance();
    }
    ~Game() { SaveManager::ResetInstance(); }
    bool In(const std::string& scene) {
        const Scene* s = w.Scenes().GetActiveScene();
        return s && s->Name == scene;
    }
    // Plays `script` to its end and one frame more, where its last tap lets go.
    void Play(const std::string& script) {
        // A script that does not parse ends only this helper: the assertion fails the test, but
        // the calling test still goes on to its next line.
        ScriptedInput s;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse(script, "script", s, error)) << error;
        // When the last event is on frame 0, as in each script here, two frames run: frame 0 for
        // the press and one for the release.
        const long frames = s.LastFrame() + 2;
        input.AttachScript(s);
        w.RunFrames(static_cast<int>(frames));
    }
    void Tap(const char* at) { Play(std::string("0 tap ") + at + "\n"); }
    bool Shown(const std::string& path) {
        GameObject* o = w.World().Find(path);
        // A missing object and a hidden one both give false, so a path must match the content
        // exactly for a false to mean hidden.
        return o && o->ActiveInHierarchy();
    }
};

} // namespace

TEST(MenuFlow, SplashMenuLevelSelectionAndTheFirstLevel) {
    Game g;
    ASSERT_TRUE(g.w.Scenes().LoadScene("Splash"));
    // Together with the wait below this sets a window: the splash is still up at 7.5 seconds and
    // the menu must be there by 9.
    g.w.RunFor(7.5);
    EXPECT_TRUE(g.In("Splash"));
    ASSERT_TRUE(g.w.RunUntil([&] { return g.In("MainMenu"); }, 1.5));
    GameObject* music = g.w.World().FindWithTag("BGM");
    ASSERT_NE(music, nullptr) << "the music plays on into the menu";
    EXPECT_FALSE(music->GetComponent<AudioSource>()->Mute);
    EXPECT_EQ(Prefs::Global().GetInt("NewGame"), 1);
    EXPECT_EQ(g.w.World().Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content, "$0");

    g.Tap(PlayButton);
    ASSERT_TRUE(g.w.RunUntil([&] { return g.In("LevelSelection"); }, 2.0));
    EXPECT_EQ(Prefs::Global().GetInt("TotalLevels"), 10);
    // The same pointer as in the menu: the music object itself lives through the scene change and
    // is not made anew.
    EXPECT_EQ(g.w.World().FindWithTag("BGM"), music);

    g.Tap(Level2); // locked on a fresh install
    auto* select = g.w.World().FindObjectOfType<LevelSelection>();
    ASSERT_NE(select, nullptr);
    EXPECT_FALSE(Prefs::Global().HasKey("Activity"));
    EXPECT_EQ(select->asynLoading, nullptr);

    g.Tap(Level1);
    // The first level's index is 0, so the value alone could look like a key that was not set; the
    // presence of the key is checked as well.
    EXPECT_TRUE(Prefs::Global().HasKey("Activity"));
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 0);
    ASSERT_NE(select->asynLoading, nullptr);
    EXPECT_EQ(select->asynLoading->SceneName(), "Gameplay");
}

TEST(MenuFlow, UnlockedLevelsOpenAndEscapeGoesBackThenAsksBeforeQuitting) {
    {
        // The block destroys this Game before h is built, so the two worlds never exist side by
        // side.
        Game g;
        Prefs::Global().SetInt("UnlockLevel", 1);
        ASSERT_TRUE(g.w.Scenes().LoadScene("LevelSelection"));
        g.w.Step();
        g.Tap(Level2);
        EXPECT_EQ(Prefs::Global().GetInt("Activity"), 1);
    }
    Game h;
    ASSERT_TRUE(h.w.Scenes().LoadScene("LevelSelection"));
    h.Play("0 key Escape\n");
    ASSERT_TRUE(h.w.RunUntil([&] { return h.In("MainMenu"); }, 2.0));
    // One frame in the new menu shows that the Escape which left the level selection does not also
    // open the quit panel.
    h.w.Step();
    EXPECT_FALSE(h.Shown("Canvas/QuitPanel"));
    h.Play("0 key Escape\n");
    EXPECT_TRUE(h.Shown("Canvas/QuitPanel"));
    h.Tap(QuitNo);
    EXPECT_FALSE(h.Shown("Canvas/QuitPanel"));
    EXPECT_FALSE(h.w.Engine().QuitRequested());
    h.Play("0 key Escape\n");
    h.Tap(QuitYes);
    EXPECT_TRUE(h.w.Engine().QuitRequested());
}

TEST(MenuFlow, TheLockedCharacterIsBoughtWithEnoughCashAndRefusedWithout) {
    // The two amounts sit on either side of the price: 300 buys her and leaves 0, while 299 is one
    // short, opens the same panel and leaves the cash untouched.
    for (int cash : {300, 299}) {
        Game g;
        Prefs::Global().SetInt("Cash", cash);
        ASSERT_TRUE(g.w.Scenes().LoadScene("MainMenu"));
        g.w.Step();
        EXPECT_TRUE(g.Shown("Stage/Nanny/Lock"));
        EXPECT_TRUE(g.Shown("Canvas/NannyPrice"));
        g.Tap(Nanny);
        ASSERT_TRUE(g.Shown("Canvas/BuyPanel")) << cash;
        g.Tap(BuyButton);
        const bool bought = cash == 300;
        EXPECT_EQ(Prefs::Global().GetInt("Radod"), bought ? 1 : 0) << cash;
        EXPECT_EQ(Prefs::Global().GetInt("Cash"), bought ? 0 : cash);
        EXPECT_EQ(Prefs::Global().GetInt("Character"), bought ? 1 : 0);
        EXPECT_EQ(g.Shown("Stage/Nanny/Lock"), !bought);
        EXPECT_EQ(g.Shown("Stage/Rings/Nanny Ring"), bought);
        EXPECT_EQ(g.Shown("Canvas/NotEnoughCash"), !bought);
        EXPECT_EQ(g.w.World().Find("Canvas/CashBox/Cash")->GetComponent<Text>()->Content,
                  "$" + std::to_string(bought ? 0 : cash));
    }
}
