/*
 * Checks held, down and up states of keys and named buttons, as sampled once per step from SDL
 * events and virtual buttons. A change made between steps shows on the next one, and its edge
 * lasts that frame only. The tests also cover reset, loss of focus, unknown names, and the static
 * Input calls with no engine or with several engines nested. Most compare the three states
 * together, so a wrong edge shows up even when the held state is right.
 */
#include "SdlEvents.hpp"
#include "support/TestWorld.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/object/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace input_test;
using testing_support::TestWorld;

namespace {

class InputButtons : public ::testing::Test {
  protected:
    TestWorld w;
    InputSystem& in = w.Engine().System<InputSystem>();
};

// The three states of one key or button in one frame. They are independent: a quick tap gives down
// and up without held.
struct Edges {
    bool Held, Down, Up;
    bool operator==(const Edges&) const = default;
};

// Lets a failed comparison print the three states by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{held " << e.Held << ", down " << e.Down << ", up " << e.Up << "}";
}

Edges KeyEdges(int code) {
    return {Input::GetKey(code), Input::GetKeyDown(code), Input::GetKeyUp(code)};
}
Edges ButtonEdges(const char* name) {
    return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)};
}

// Reads the button during Update and LateUpdate of the same frame.
struct JumpWatcher : Behaviour {
    // One entry per callback in call order, so each frame adds an update entry followed by a late
    // entry.
    std::vector<std::string> seen;
    // Reads before it presses. The press is made in the middle of the frame, and LateUpdate shows
    // whether it leaks into the frame already running.
    void Update() override {
        seen.push_back(std::string("update ") + (Input::GetButtonDown("Jump") ? "down" : "-"));
        Engine::Current().System<InputSystem>().SetVirtualButton("Jump", true);
    }
    void LateUpdate() override {
        seen.push_back(std::string("late ") + (Input::GetButtonDown("Jump") ? "down" : "-"));
    }
};

} // namespace

TEST_F(InputButtons, EdgesLastOnlyTheFrameOfTheChange) {
    struct Frame {
        std::vector<SDL_Event> Before;
        Edges Space;
    };
    // Each row depends on the state left by the rows before it, so the order matters and a row
    // cannot be moved alone.
    const std::vector<Frame> frames = {
        {{}, {false, false, false}},
        {{KeyEvent(SDLK_SPACE, true)}, {true, true, false}},
        {{}, {true, false, false}},
        {{KeyEvent(SDLK_SPACE, true, /*repeat*/ true)}, {true, false, false}},
        {{KeyEvent(SDLK_SPACE, false)}, {false, false, true}},
        {{}, {false, false, false}},
        // Released and pressed again between two frames: both edges, still held.
        {{KeyEvent(SDLK_SPACE, true)}, {true, true, false}},
        {{KeyEvent(SDLK_SPACE, false), KeyEvent(SDLK_SPACE, true)}, {true, true, true}},
        {{KeyEvent(SDLK_SPACE, false)}, {false, false, true}},
        // Pressed and released between two frames: down and up, never held.
        {{KeyEvent(SDLK_SPACE, true), KeyEvent(SDLK_SPACE, false)}, {false, true, true}},
        {{}, {false, false, false}},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const SDL_Event& e : frames[i].Before)
            in.HandleEvent(e);
        w.Step();
        // Space is code 32 and is also bound to Jump, so the key and the button must show the same
        // edges. C is never pressed and must stay at rest throughout.
        EXPECT_EQ(KeyEdges(32), frames[i].Space) << "key, frame " << i;
        EXPECT_EQ(ButtonEdges("Jump"), frames[i].Space) << "Jump, frame " << i;
        EXPECT_EQ(KeyEdges(static_cast<int>(KeyCode::C)), (Edges{false, false, false})) << "frame " << i;
    }
}

TEST_F(InputButtons, SdlKeysReadAsTheGamesCodes) {
    // Letters and digits keep their ASCII codes, while arrows, keypad, function and modifier keys
    // have codes above 255 that differ from SDL's own values.
    const std::vector<std::pair<SDL_Keycode, int>> keys = {
        {SDLK_c, 99},      {SDLK_LSHIFT, 304}, {SDLK_SPACE, 32},  {SDLK_w, 119},    {SDLK_a, 97},
        {SDLK_UP, 273},    {SDLK_DOWN, 274},   {SDLK_RIGHT, 275}, {SDLK_LEFT, 276}, {SDLK_ESCAPE, 27},
        {SDLK_RETURN, 13}, {SDLK_1, 49},       {SDLK_KP_3, 259},  {SDLK_F5, 286},   {SDLK_RCTRL, 305},
    };
    for (const auto& [sym, code] : keys) {
        in.HandleEvent(KeyEvent(sym, true));
        w.Step();
        EXPECT_TRUE(Input::GetKeyDown(code)) << SDL_GetKeyName(sym);
        in.HandleEvent(KeyEvent(sym, false));
        w.Step();
        EXPECT_TRUE(Input::GetKeyUp(code)) << SDL_GetKeyName(sym);
    }
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift) == false);
    // Keys the game has no code for are ignored rather than aliased onto another code.
    in.HandleEvent(KeyEvent(SDLK_AUDIOPLAY, true));
    w.Step();
    // Scans the whole range of codes, since an unmapped key could have landed on another one.
    for (int code = 1; code < KeyCodeLimit; ++code)
        ASSERT_FALSE(Input::GetKey(code)) << code;
    // Codes outside the table, below or above, read as not pressed.
    EXPECT_FALSE(Input::GetKey(-5));
    EXPECT_FALSE(Input::GetKey(100000));
}

TEST_F(InputButtons, VirtualButtonsAndKeysHoldTheSameButton) {
    in.SetVirtualButton("Pee", true);
    w.Step();
    // Press and release edges come from each source, while held is true as long as one source
    // still holds. So down can appear while the button was already held, and up while it still is.
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{true, true, false}));
    in.HandleEvent(KeyEvent(SDLK_p, true)); // the Pee key, while the on-screen button is held
    w.Step();
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{true, true, false})) << "a second source pressing is a press";
    in.SetVirtualButton("Pee", false);
    w.Step();
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{true, false, true})) << "the key still holds it";
    in.HandleEvent(KeyEvent(SDLK_p, false));
    w.Step();
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{false, false, true}));
    w.Step();
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{false, false, false}));

    // A tap on the on-screen button inside one frame still counts.
    in.SetVirtualButton("Jump", true);
    // Both changes arrive before the step, so the frame reports the two edges but not held, like a
    // quick key tap.
    in.SetVirtualButton("Jump", false);
    w.Step();
    EXPECT_EQ(ButtonEdges("Jump"), (Edges{false, true, true}));
    w.Step();
    EXPECT_EQ(ButtonEdges("Jump"), (Edges{false, false, false}));
}

TEST_F(InputButtons, EveryoneInAFrameSeesTheStateSampledAtItsStart) {
    auto& watcher = w.Create("Watcher").AddComponent<JumpWatcher>();
    w.Step();
    w.Step();
    w.Step();
    // The press from the first frame's Update shows up on the second frame, in both callbacks. On
    // the third the button is still held, so there is no down edge.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"update -", "late -", "update down", "late down",
                                                      "update -", "late -"}));
}

TEST_F(InputButtons, ResetAllReleasesEverythingAtOnce) {
    in.HandleEvent(KeyEvent(SDLK_SPACE, true));
    in.HandleEvent(KeyEvent(SDLK_d, true));
    in.SetVirtualButton("Pee", true);
    in.SetVirtualAxis("Vertical", 1.0f);
    in.SetPointerOverUi(true);
    // Ten frames at 0.05 bring the smoothed axis to about 0.5, enough to prove that the reset has
    // a ramp to clear.
    w.RunFrames(10);
    ASSERT_TRUE(Input::GetButton("Jump"));
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.4f);

    // The checks right after this run without a step: the reset changes the current frame's state
    // and does not wait for the next sample.
    Input::ResetAll();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::PointerOverUi());
    // Stepping once more shows that the virtual button and axis were dropped too, and do not come
    // back with the next sample.
    w.Step();
    EXPECT_EQ(ButtonEdges("Pee"), (Edges{false, false, false})) << "no release edge after a reset";
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The still-held key's auto-repeat is no new press, and its release no second release.
    in.HandleEvent(KeyEvent(SDLK_SPACE, true, /*repeat*/ true));
    w.Step();
    EXPECT_EQ(ButtonEdges("Jump"), (Edges{false, false, false}));
    in.HandleEvent(KeyEvent(SDLK_SPACE, false));
    w.Step();
    EXPECT_EQ(ButtonEdges("Jump"), (Edges{false, false, false}));
}

TEST_F(InputButtons, LosingFocusReleasesHeldKeys) {
    in.HandleEvent(KeyEvent(SDLK_w, true));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 10, 10));
    w.Step();
    // No key-up or button-up event follows; the focus event alone must produce the release edges
    // on the next frame.
    in.HandleEvent(FocusLostEvent());
    w.Step();
    EXPECT_EQ(KeyEdges('w'), (Edges{false, false, true}));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

// The three rounds would give several warnings per name without the once-only rule. The smoothed
// and raw reads of one axis share a single warning, and setting an unknown axis warns as well.
TEST_F(InputButtons, UnknownNamesReadRestAndWarnOncePerName) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Horizntal"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Horizntal"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Fire1"));
        in.SetVirtualAxis("Mouse Z", 1.0f);
        w.Step();
    }
    EXPECT_EQ(w.Log().Count("INPUT: unknown axis 'Horizntal'"), 1u);
    EXPECT_EQ(w.Log().Count("INPUT: unknown axis 'Mouse Z'"), 1u);
    EXPECT_EQ(w.Log().Count("INPUT: unknown button 'Fire1'"), 1u);
    // A misspelt name is logged as a warning and not as an error.
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}

TEST(InputWithoutEngine, ReadsRest) {
    // The rest of the test means something only if no earlier test left an engine alive.
    ASSERT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_EQ(Input::System(), nullptr);
    // Resetting with no input system must simply do nothing.
    Input::ResetAll();
}

TEST(InputFacade, FollowsTheCurrentEngine) {
    TestWorld outer;
    outer.Engine().System<InputSystem>().SetVirtualButton("Jump", true);
    outer.Step();
    ASSERT_TRUE(Input::GetButton("Jump"));
    // Each inner world becomes the current engine while it lives, and the outer one is current
    // again after it is destroyed. An input system remembered only by its engine's address could
    // therefore be stale in the second round.
    for (int i = 0; i < 2; ++i) { // the second inner engine may reuse the first one's memory
        TestWorld inner;
        inner.Step();
        EXPECT_FALSE(Input::GetButton("Jump")) << i;
        EXPECT_EQ(Input::System(), inner.Engine().FindSystem<InputSystem>()) << i;
    }
    // The outer button is still held, so the inner worlds did not disturb its state.
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::System(), &outer.Engine().System<InputSystem>());
}
