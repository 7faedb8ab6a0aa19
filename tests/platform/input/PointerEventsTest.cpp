/*
 * Feeds hand-built SDL finger and mouse events, and later scripted fingers, into the InputSystem
 * of a test world and compares what pointer listeners receive with short text lines. HandleEvent
 * sends nothing to listeners by itself: they hear of the input when the world steps, so a test
 * queues events, calls Step and then reads what was recorded. Resetting the input and detaching a
 * script differ, as they send their lifts at once. The expected pixel numbers rest on the 1280 by
 * 720 screen that the fixture sets.
 */
#include "SdlEvents.hpp"
#include "support/TestWorld.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/runtime/Screen.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace platform;
using namespace input_test;
using testing_support::TestWorld;

namespace {

// Turns an event into "id phase x,y", with " dX,Y" added for moves and lifts. A finger 3 going
// from 640,180 to 960,360 reads "3 move 960,360 d320,180". The phase picks its word by enum value,
// so the table must keep the order of PointerPhase.
std::string Describe(const PointerEvent& e) {
    static const char* phases[] = {"down", "move", "up"};
    std::ostringstream os;
    os << e.Id << " " << phases[static_cast<int>(e.Phase)] << " " << e.Position.x << "," << e.Position.y;
    if (e.Phase != PointerPhase::Down) os << " d" << e.Delta.x << "," << e.Delta.y;
    return os.str();
}

class PointerEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::Set(1280, 720);
        in.AddPointerListener([this](const PointerEvent& e) { seen.push_back(Describe(e)); });
    }
    TestWorld w;
    // Bound from w, so w has to stay declared first: members are initialized in declaration order.
    InputSystem& in = w.Engine().System<InputSystem>();
    std::vector<std::string> seen;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(PointerEvents, FingersArriveInPixelsDuringTheInputPhase) {
    // 0.5 of 1280 is 640 and 0.25 of 720 is 180; y grows downwards, so the 1.0 of the next finger
    // is the bottom edge, 720.
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 3, 0.5f, 0.25f));
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 4, 0.0f, 1.0f));
    EXPECT_TRUE(seen.empty()) << "events wait for the frame";
    w.Step();
    in.HandleEvent(FingerEvent(SDL_FINGERMOTION, 3, 0.75f, 0.5f));
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 4, 0.0f, 1.0f));
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 3, 0.75f, 0.5f));
    // Finger 9 has no press to belong to, so its motion must leave no line in the expected list.
    in.HandleEvent(FingerEvent(SDL_FINGERMOTION, 9, 0.1f, 0.1f)); // a finger that went down unseen
    w.Step();
    // Finger 3 moves by 0.25 of each side, hence d320,180. A lift at the last known place has a
    // delta of 0,0.
    EXPECT_EQ(seen, (Lines{"3 down 640,180", "4 down 0,720", "3 move 960,360 d320,180", "4 up 0,720 d0,0",
                           "3 up 960,360 d0,0"}));
    EXPECT_FALSE(Input::GetMouseButton(0)) << "touches are not the mouse";
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f) << "touches look only through the look pad";
}

TEST_F(PointerEvents, TouchCopiesOfMouseEventsAndMouseCopiesOfTouchesAreDropped) {
    // One tap as SDL delivers it: the finger plus the mouse events it makes up from it.
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    // Were this copy let through, the mouse position would leave x = 0 and a pointer -1 would show
    // up in seen.
    in.HandleEvent(MouseMotionEvent(320, 360, 320, 360, SDL_TOUCH_MOUSEID));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 320, 360, SDL_TOUCH_MOUSEID));
    w.Step();
    in.HandleEvent(FingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.5f));
    in.HandleEvent(MouseMotionEvent(640, 360, 320, 0, SDL_TOUCH_MOUSEID));
    w.Step();
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition(), glm::vec2(0, 720)) << "the mouse never moved";
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 1, 0.5f, 0.5f));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 640, 360, SDL_TOUCH_MOUSEID));
    // And the other way round: a real mouse click with SDL's touch copy of it.
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 50));
    // The same spot as the click above, given as fractions. Were it let through, it would add a "0
    // down 100,50" line beside that of pointer -1.
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 0, 100 / 1280.0f, 50 / 720.0f, SDL_MOUSE_TOUCHID));
    w.Step();
    EXPECT_EQ(seen,
              (Lines{"1 down 320,360", "1 move 640,360 d320,0", "1 up 640,360 d0,0", "-1 down 100,50"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(PointerEvents, TheLeftMouseButtonIsPointerMinusOne) {
    in.HandleEvent(MouseMotionEvent(10, 10, 10, 10)); // hovering sends nothing
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 12, 10));
    // 12,10 to 20,15 is the 8,5 that the move line reports.
    in.HandleEvent(MouseMotionEvent(20, 15, 8, 5));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, true, 20, 15)); // the right button only looks
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 20, 15));
    // The left button is up again and only the right one is held, so this motion counts as
    // hovering for pointer listeners.
    in.HandleEvent(MouseMotionEvent(30, 15, 10, 0));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_RIGHT, false, 30, 15));
    w.Step();
    EXPECT_EQ(seen, (Lines{"-1 down 12,10", "-1 move 20,15 d8,5", "-1 up 20,15 d0,0"}));
}

TEST_F(PointerEvents, ListenersJoiningOrLeavingDuringAnEventCountFromTheNext) {
    std::vector<std::string> late;
    int lateId = 0;
    int selfId = 0;
    // The id is known only once AddPointerListener returns, so the listener captures selfId by
    // reference and reads it later, during Step.
    selfId = in.AddPointerListener([&](const PointerEvent& e) {
        late.push_back("self " + Describe(e));
        in.RemovePointerListener(selfId);
        lateId =
            in.AddPointerListener([&](const PointerEvent& e2) { late.push_back("late " + Describe(e2)); });
    });
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 2, 0.0f, 0.0f));
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 2, 0.0f, 0.0f));
    w.Step();
    // The press reaches the old listener but not the one added while it was being sent; the lift
    // reaches only the new one.
    EXPECT_EQ(late, (Lines{"self 2 down 0,0", "late 2 up 0,0 d0,0"}));
    // The fixture's own listener misses neither event although the set of listeners changes in the
    // middle of the first.
    EXPECT_EQ(seen.size(), 2u);
    in.RemovePointerListener(lateId);
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 2, 0.0f, 0.0f));
    w.Step();
    EXPECT_EQ(late.size(), 2u);
}

TEST_F(PointerEvents, AListenerThatClaimsThePressKeepsItFromLooking) {
    // Without smoothing, the look axis shows the whole motion in the frame it arrives.
    in.MouseSmoothingTime = 0.0f;
    // The UI hit-tests the press itself: a widget covers the bottom-left corner.
    in.AddPointerListener([this](const PointerEvent& e) {
        if (e.Phase == PointerPhase::Down) in.SetPointerOverUi(e.Position.x < 200 && e.Position.y > 520);
    });
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 100, 600));
    // Queued in the same frame as the press, so the claim made by the listener during Step must
    // already count when this motion is turned into looking.
    in.HandleEvent(MouseMotionEvent(400, 300, 300, -300));
    w.Step();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0.0f);
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 400, 300));
    // 400,300 lies outside the widget, so the listener withdraws the claim and the 10 pixels that
    // follow do look.
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 400, 300));
    in.HandleEvent(MouseMotionEvent(410, 300, 10, 0));
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse X"), 1.0f);
}

TEST_F(PointerEvents, ResettingLiftsEveryPointerThatIsDown) {
    in.HandleEvent(FingerEvent(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 1, 2));
    w.Step();
    Input::ResetAll();
    // The lifts come without a Step, at the last known positions. The mouse goes first although
    // finger 5 was pressed before it.
    EXPECT_EQ(seen, (Lines{"5 down 640,360", "-1 down 1,2", "-1 up 1,2 d0,0", "5 up 640,360 d0,0"}));
    in.HandleEvent(FingerEvent(SDL_FINGERUP, 5, 0.5f, 0.5f));
    in.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 1, 2));
    w.Step();
    EXPECT_EQ(seen.size(), 4u) << "the real lifts after a reset are not sent twice";
}

// Finger n of a script arrives with id 1000 + n, and a tap with id 1010.
TEST_F(PointerEvents, ScriptFingersArriveLikeTouchesAtTheirScreenFractions) {
    struct Case {
        const char* Name;
        const char* Script;
        std::vector<Lines> Frames; // events seen in each frame, from script frame 0
    };
    // Each list is what one Step must send. In the drag, finger 1 is held at x 0.5 through frame 1
    // and at 0.75 from frame 2, so it moves 0.25 * 1280 = 320 pixels without lifting. A finger
    // lifts in the first frame that its lines no longer cover, so the last frames here lie past
    // the end of the script.
    const std::vector<Case> cases = {
        {"a tap presses on its frame and lifts on the next",
         "1 tap 0.5 0.25\n",
         {{}, {"1010 down 640,180"}, {"1010 up 640,180 d0,0"}, {}}},
        {"taps on consecutive frames are two presses",
         "0 tap 0.5 0.5\n1 tap 0.25 0.5\n",
         {{"1010 down 640,360"}, {"1010 up 640,360 d0,0", "1010 down 320,360"}, {"1010 up 320,360 d0,0"}}},
        {"a range that continues another is a drag",
         "0-1 pointer 1 0.5 0.5\n2-3 pointer 1 0.75 0.5\n3 tap 0 0\n",
         {{"1001 down 640,360"},
          {},
          {"1001 move 960,360 d320,0"},
          {"1010 down 0,0"},
          {"1001 up 960,360 d0,0", "1010 up 0,0 d0,0"}}},
        {"a gap of a frame lifts the finger and presses it again",
         "0 pointer 2 0 1\n2 pointer 2 0 1\n",
         {{"1002 down 0,720"}, {"1002 up 0,720 d0,0"}, {"1002 down 0,720"}, {"1002 up 0,720 d0,0"}}},
        {"several fingers at once, in finger order",
         "0-1 pointer 7 0.5 0.5\n0 pointer 3 0.25 0.25\n1 pointer 3 0.5 0.25\n",
         {{"1003 down 320,180", "1007 down 640,360"},
          {"1003 move 640,180 d320,0"},
          {"1003 up 640,180 d0,0", "1007 up 640,360 d0,0"}}},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        std::string error;
        ASSERT_TRUE(ScriptedInput::Parse(c.Script, "case", script, error)) << error;
        // The next Step plays script frame 0, whatever number of frames the world has already run.
        in.AttachScript(script);
        for (std::size_t f = 0; f < c.Frames.size(); ++f) {
            seen.clear();
            w.Step();
            EXPECT_EQ(seen, c.Frames[f]) << c.Name << ", frame " << f;
        }
        in.DetachScript();
    }
}

TEST_F(PointerEvents, ScriptFingersLiftWhenTheScriptGoesOrInputResets) {
    in.AttachScript(ScriptedInput().Pointer(0, 10, 4, {0.5f, 0.5f}));
    w.Step();
    seen.clear();
    // The script stays attached through a reset; only the finger it holds is lifted.
    in.ResetAll();
    EXPECT_EQ(seen, (Lines{"1004 up 640,360 d0,0"}));
    seen.clear();
    w.Step();
    EXPECT_EQ(seen, (Lines{"1004 down 640,360"})) << "what the script holds presses anew";
    seen.clear();
    // Frames 2 to 10 would still hold finger 4, so detaching has to lift it itself.
    in.DetachScript();
    EXPECT_EQ(seen, (Lines{"1004 up 640,360 d0,0"}));
}
