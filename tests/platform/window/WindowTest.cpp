/*
 * Runs a real SDL window and checks how its events reach the screen size, the registered listeners
 * and the engine. Events are pushed onto SDL's queue by hand and take effect when PumpEvents is
 * called with the engine. The screen size is global, so the fixture saves it and puts it back.
 */
#include "support/TestWorld.hpp"

#include "platform/runtime/Screen.hpp"
#include "platform/window/Window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

namespace {

struct AppEvents : Behaviour {
    std::vector<std::string> Seen;
    void OnApplicationFocus(bool focused) override { Seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { Seen.push_back(paused ? "pause" : "resume"); }
};

struct WindowFixture : ::testing::Test {
    TestWorld w;
    Window window;
    // Read during construction, before SetUp opens the window and changes the screen size.
    int savedWidth = Screen::Width(), savedHeight = Screen::Height();

    // The video driver has to be chosen before Open starts SDL video. The last argument of 0 keeps
    // a driver that the run has already set.
    void SetUp() override {
        // Offscreen GL needs no display server; keep whatever display the run already has.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions o;
        o.Width = 320;
        o.Height = 200;
        o.Title = "window test";
        if (!window.Open(o)) GTEST_SKIP() << "no window with OpenGL can be made here: " << window.Error();
    }
    void TearDown() override { Screen::Set(savedWidth, savedHeight); }

    // SDL copies the event into its queue, so the local one may go out of scope. The id ties it to
    // this window.
    void Push(Uint8 windowEvent) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.Handle());
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    }
};

} // namespace

TEST_F(WindowFixture, OpensAtItsSizeAndKeepsTheScreenAtTheDrawableSize) {
    EXPECT_EQ(Screen::Width(), window.DrawableSize().x);
    EXPECT_EQ(Screen::Height(), window.DrawableSize().y);
    EXPECT_EQ(window.DrawableSize(), glm::ivec2(320, 200));
    SDL_SetWindowSize(window.Handle(), 400, 240);
    // Pushed by hand, so the pump has a size change to handle even if the driver sends none.
    Push(SDL_WINDOWEVENT_SIZE_CHANGED);
    window.PumpEvents(&w.Engine());
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 240);
}

TEST_F(WindowFixture, ListenersSeeEveryEventAndTheWorldHearsFocusPauseAndQuit) {
    auto& probe = w.Create("App").AddComponent<AppEvents>();
    std::vector<Uint32> heard;
    // The listener refers to a local vector while the window belongs to the fixture, so it has to
    // be removed before the test body ends.
    const int id = window.AddEventListener([&](const SDL_Event& e) { heard.push_back(e.type); });
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_MINIMIZED); // a second one is no new pause
    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    window.PumpEvents(&w.Engine());
    EXPECT_EQ(probe.Seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // At least the five pushed here; the driver may add window events of its own.
    EXPECT_GE(std::count(heard.begin(), heard.end(), SDL_WINDOWEVENT), 5);
    EXPECT_FALSE(w.Engine().QuitRequested());

    window.RemoveEventListener(id);
    heard.clear();
    Push(SDL_WINDOWEVENT_CLOSE);
    window.PumpEvents(&w.Engine());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(w.Engine().QuitRequested());
}
