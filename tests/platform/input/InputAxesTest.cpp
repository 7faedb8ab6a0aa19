/*
 * Feeds SDL events and virtual values into the input system of a test world and checks what the
 * static Input calls report after a step. Events only queue up a change; the step samples them, so
 * each check follows a Step or RunFrames. Move axes are sums of keys and virtual values clamped to
 * -1..1, with a smoothed copy that ramps in real time. Look axes come from mouse drags, are scaled
 * by sensitivity and frame time, and are not clamped.
 */
#include "SdlEvents.hpp"
#include "support/TestWorld.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/runtime/Screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

using namespace platform;
using namespace input_test;
using testing_support::TestWorld;

namespace {

// The world is declared before the reference because the reference is initialised from the world's
// engine.
class InputAxes : public ::testing::Test {
  protected:
    // The 720 pixel height matters to the mouse position check, which flips y against it.
    void SetUp() override { Screen::Set(1280, 720); }
    TestWorld w;
    InputSystem& in = w.Engine().System<InputSystem>();
};

// This is 0.05 a frame, so a held key needs 20 frames to go from 0 to 1.
constexpr float Step60 = 3.0f / 60.0f; // default sensitivity and gravity over one 1/60 s frame

} // namespace

TEST_F(InputAxes, KeysDriveTheMoveAxes) {
    struct Case {
        std::vector<SDL_Keycode> Held;
        float Horizontal, Vertical;
    };
    // Each direction counts once however many of its keys are down, and opposite directions
    // cancel: W, S and Up together give 1 - 1 = 0, not 1.
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{SDLK_w}, 0, 1},
        {{SDLK_s}, 0, -1},
        {{SDLK_a}, -1, 0},
        {{SDLK_d}, 1, 0},
        {{SDLK_UP, SDLK_LEFT}, -1, 1},
        {{SDLK_DOWN, SDLK_RIGHT}, 1, -1},
        {{SDLK_a, SDLK_d}, 0, 0},
        {{SDLK_d, SDLK_RIGHT}, 1, 0}, // two keys for one direction do not add up
        {{SDLK_w, SDLK_s, SDLK_UP}, 0, 0},
    };
    for (const Case& c : cases) {
        for (SDL_Keycode k : c.Held)
            in.HandleEvent(KeyEvent(k, true));
        w.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.Horizontal) << c.Held.size() << " keys";
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.Vertical) << c.Held.size() << " keys";
        // Keys are released and the state reset so that no case starts with the keys or the ramp
        // of the one before.
        for (SDL_Keycode k : c.Held)
            in.HandleEvent(KeyEvent(k, false));
        w.Step();
        Input::ResetAll();
    }
}

TEST_F(InputAxes, SmoothedAxisRampsWithSensitivityGravityAndSnap) {
    struct Frame {
        std::vector<SDL_Event> Before;
        float Raw, Smoothed;
    };
    // Expected values by frame: ten held frames climb from 0.05 to 0.5, two released frames fall
    // to 0.45 and 0.4, then the opposite key starts at -0.05 instead of 0.35.
    std::vector<Frame> frames = {{{KeyEvent(SDLK_d, true)}, 1, Step60}};
    for (int i = 2; i <= 10; ++i)
        frames.push_back({{}, 1, Step60 * i});
    frames.push_back({{KeyEvent(SDLK_d, false)}, 0, Step60 * 9}); // gravity back towards rest
    frames.push_back({{}, 0, Step60 * 8});
    frames.push_back({{KeyEvent(SDLK_a, true)}, -1, -Step60}); // snap: reversing starts from 0
    // The ramp reaches -1 on the 20th frame of this key, and the remaining five check that it
    // stays there.
    for (int i = 2; i <= 25; ++i)
        frames.push_back({{}, -1, std::max(-1.0f, -Step60 * i)});
    frames.push_back({{KeyEvent(SDLK_a, false)}, 0, -1 + Step60});

    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (const SDL_Event& e : frames[i].Before)
            in.HandleEvent(e);
        // The events go in before the step, so the same frame already shows both the new raw value
        // and the first part of the ramp.
        w.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), frames[i].Raw) << "frame " << i;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), frames[i].Smoothed, 1e-4f) << "frame " << i;
    }
}

TEST_F(InputAxes, SmoothingFollowsRealTimeNotFrames) {
    in.HandleEvent(KeyEvent(SDLK_w, true));
    // Five frames of 1/30 s at 3 per second give 0.5, twice what five frames at 60 Hz would give.
    w.RunFrames(5, 1.0 / 30.0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 3.0f * 5.0f / 30.0f, 1e-4f);
    w.Time().SetTimeScale(0.0f); // a paused game still ramps, for menus
    // The other half of the ramp, 0.5 to 1, runs entirely with the time scale at 0.
    w.RunFrames(5, 1.0 / 30.0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
}

TEST_F(InputAxes, VirtualAxesAddToKeysAndAreClamped) {
    in.SetVirtualAxis("Horizontal", 0.5f);
    w.RunFrames(3);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.5f) << "a joystick value stays until changed";
    // The ramp heads for the raw value at the usual speed: 0.15 after three frames, still short of
    // 0.5.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3 * Step60, 1e-4f);
    in.HandleEvent(KeyEvent(SDLK_d, true));
    w.Step();
    // The key's 1 plus the stick's 0.5 is 1.5, which is clamped to 1.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Setting replaces the earlier 0.5, so with the key still held the sum is 1 - 0.25 = 0.75. The
    // clamp applies to the sum, not to a running total.
    in.SetVirtualAxis("Horizontal", -0.25f);
    in.SetVirtualAxis("Vertical", -3.0f);
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f);
    in.SetVirtualAxis("Horizontal", 0.0f);
    in.SetVirtualAxis("Vertical", 0.0f);
    in.HandleEvent(KeyEvent(SDLK_d, false));
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputAxes, LookAxesAreThisFramesDragScaledAndSmoothed) {
    // The share of the gap to the raw value that one 1/60 s frame closes under exponential
    // smoothing.
    const float blend = 1.0f - std::exp(-(1.0f / 60.0f) / in.MouseSmoothingTime);

    in.HandleEvent(MouseMotionEvent(600, 300, 30, 0)); // no button: just pointing
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);

    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 600, 300));
    // Motion within one frame is summed: x gives 10 + 10 + 20 = 40, and y gives 4 - 4 - 10 = -10,
    // which reads as +10 because SDL's y grows downwards.
    in.HandleEvent(MouseMotionEvent(610, 304, 10, 4));
    in.HandleEvent(MouseMotionEvent(620, 300, 10, -4));
    in.HandleEvent(MouseMotionEvent(640, 290, 20, -10));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 40 * in.MouseSensitivity);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), 10 * in.MouseSensitivity) << "mouse up is positive";
    // The 4.0 is the raw value, 40 pixels at a sensitivity of 0.1. Smoothing starts from 0, so the
    // first frame shows only the blend share of it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f * blend);
    EXPECT_EQ(Input::MousePosition(), glm::vec2(640, 720 - 290)) << "bottom-left origin";

    w.Step(); // button still held, no motion: the look stops, its smoothing tails off
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    // With the raw value at 0, each further frame keeps 1 - blend of what was left.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 4.0f * blend * (1 - blend));
    w.RunFrames(30);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 0.0f, 1e-4f);

    in.MouseSmoothingTime = 0.0f;
    in.HandleEvent(MouseMotionEvent(650, 290, 10, 0));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f) << "no smoothing";
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, false, 650, 290));
    in.HandleEvent(MouseMotionEvent(660, 290, 10, 0));
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "motion after the release is not a drag";

    in.LookWithoutButton = true;
    in.HandleEvent(MouseMotionEvent(670, 290, 10, 0));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.0f);
}

// A drag is a length and the look axes are rates: the frame's drag is read per 1/60 s of
// that frame, so raw * frame time is the same for the same drag at any frame rate, and a
// scripted or virtual rate is left as it is.
TEST_F(InputAxes, ALookDragReadsAsItsLengthPerSixtiethOfTheFrameTime) {
    // Smoothing is off so that the raw rate can be followed without a tail from the frame before.
    in.MouseSmoothingTime = 0.0f;
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 600, 300));
    w.Step();
    for (const double fps : {30.0, 60.0, 144.0}) {
        const double dt = 1.0 / fps;
        // At 30 fps the frame lasts two sixtieths, so 20 pixels read as half their scaled length;
        // at 144 fps the same drag reads as 2.4 times it. Multiplying by dt * 60 undoes this in
        // both cases.
        in.HandleEvent(MouseMotionEvent(620, 300, 20, 0));
        in.AddVirtualAxis("Mouse Y", 3.0f); // a look pad's move
        w.Step(dt);
        EXPECT_NEAR(Input::GetAxisRaw("Mouse X") * dt * 60.0, 20 * in.MouseSensitivity, 1e-4) << fps;
        EXPECT_NEAR(Input::GetAxisRaw("Mouse Y") * dt * 60.0, 3.0, 1e-4) << fps;
    }
    in.AttachScript(ScriptedInput().Axis(0, 5, AxisId::MouseX, 0.5f));
    // On this 1/30 s frame a value treated as a drag would have been halved to 0.25.
    w.Step(1.0 / 30.0);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.5f) << "a scripted value is a rate already";
    in.DetachScript();

    // The right button has been held since the start of the test, so this motion is a drag again
    // once the script is detached.
    in.HandleEvent(MouseMotionEvent(640, 300, 20, 0));
    // A rate cannot be formed over zero time, so the drag is kept for the next frame instead of
    // being divided by 0 or lost.
    w.Step(0.0);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "a frame of no time turns nothing";
    w.Step(1.0 / 60.0);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 20 * in.MouseSensitivity) << "its drag counts next frame";
}

TEST_F(InputAxes, DragsThatStartOnTheUiNeverLook) {
    in.MouseSmoothingTime = 0.0f;
    // What counts is where the pointer was at the press. Clearing the flag later does not turn the
    // running drag into a look.
    in.SetPointerOverUi(true);
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 600));
    w.Step();
    in.SetPointerOverUi(false); // the drag leaves the widget
    in.HandleEvent(MouseMotionEvent(300, 500, 200, -100));
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), 0.0f);
    // The right button pressed off the UI looks even while the left drag goes on.
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 300, 500));
    in.HandleEvent(MouseMotionEvent(310, 500, 10, 0));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.0f);
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, false, 310, 500));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 310, 500));
    // The left button has to be released and pressed again to look, since its first press belonged
    // to the UI.
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 310, 500));
    in.HandleEvent(MouseMotionEvent(330, 500, 20, 0));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 2.0f) << "a new press off the UI looks";
}

TEST_F(InputAxes, VirtualLookIsADeltaForOneFrame) {
    in.MouseSmoothingTime = 0.0f;
    // Added values pile up within the frame, 0.25 + 0.5 = 0.75, as several touch moves would.
    in.AddVirtualAxis("Mouse X", 0.25f);
    in.AddVirtualAxis("Mouse X", 0.5f);
    in.SetVirtualAxis("Mouse Y", -2.0f);
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 0.75f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -2.0f) << "look axes are not clamped";
    // Unlike a virtual move axis, which stays until changed, both look values are gone on the next
    // frame, even the one that was set and not added.
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse Y"), 0.0f);
}

TEST_F(InputAxes, MouseButtonsAreKeysMouse0To2) {
    const std::vector<std::pair<Uint8, int>> buttons = {
        {SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
    for (const auto& [sdl, index] : buttons) {
        in.HandleEvent(MouseButtonEvent(sdl, true, 5, 5));
        w.Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(index)) << index;
        // Relies on the mouse key codes being consecutive from Mouse0, in the order left, right,
        // middle.
        EXPECT_TRUE(Input::GetKey(static_cast<int>(KeyCode::Mouse0) + index)) << index;
        in.HandleEvent(MouseButtonEvent(sdl, false, 5, 5));
        w.Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(index)) << index;
        EXPECT_FALSE(Input::GetMouseButton(index)) << index;
    }
}
