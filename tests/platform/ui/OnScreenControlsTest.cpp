/*
 * Presses, drags and lifts pointers on a small touch layout and checks what the stick, look pad
 * and button report. Pointer calls go through the UI, which picks a widget at the press and keeps
 * sending it that pointer until the lift; the controls pass their results on to the axis and
 * button sinks, where the tests read them. Pointer positions are pixels with y down, while axis
 * values and anchored positions have y up, so signs flip between input and expectation.
 */
#include "platform/ui/UiFixture.hpp"

#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/LookPad.hpp"

using namespace platform;
using namespace ui_test;

namespace {

// Allows 1e-4 per component, because the values pass through pixel-to-canvas scaling and
// normalising.
void ExpectVec(const glm::vec2& got, const glm::vec2& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

} // namespace

// The phone layout: a stick at the bottom-left, a look pad over the right part, a jump
// button on top of the pad.
class OnScreenControls : public UiFixture {
  protected:
    // The members build the layout in declaration order, and a parent must come before its
    // children. The jump button is made after the pad it overlaps and is expected to win the press
    // there. The brace lists give anchor min, anchor max, pivot, position and size. The pad has
    // zero size but anchors from 0.4 to 1, so it stretches over the right 60% of the canvas.
    GameObject& canvas = MakeCanvas("HUD");
    GameObject& pad = MakeWidget("LookPad", canvas, {{0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject& stick =
        MakeWidget("Joystick", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {260, 260}, {320, 320}});
    GameObject& handle =
        MakeWidget("Handle", stick, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 140}});
    GameObject& jump = MakeWidget("Jump", canvas, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-220, 220}, {200, 200}});
    Joystick& joystick = stick.AddComponent<Joystick>();
    LookPad& look = pad.AddComponent<LookPad>();
    HoldButton& jumpButton = jump.AddComponent<HoldButton>();
    // Pixel centre of the stick (radius 160 px at this screen size) and a point on the pad.
    const glm::vec2 centre{260, 820};
    // On a screen 1920 wide the pad starts at x = 768, and this point also lies clear of the jump
    // button, which is centred on (1700, 860).
    const glm::vec2 onPad{1200, 400};

    void SetUp() override {
        stick.AddComponent<Image>();
        handle.AddComponent<Image>();
        // The joystick moves its knob through this pointer, so it has to be set before a test
        // presses the stick.
        joystick.Handle = handle.GetComponent<UiRect>();
    }
};

TEST_F(OnScreenControls, JoystickReadsTheOffsetFromItsCentreClampedToLengthOne) {
    EXPECT_TRUE(Down(0, centre + glm::vec2(0, 30))) << "the handle on top passes the touch to the stick";
    ExpectVec(joystick.Value(), {0, -30.0f / 160.0f}, "down below the centre");
    const struct {
        glm::vec2 Offset; // pixels, y down
        glm::vec2 Value;  // y up
        const char* Where;
    } cases[] = {
        {{0, 0}, {0, 0}, "centre"},
        {{80, 0}, {0.5f, 0}, "half way right"},
        {{0, -80}, {0, 0.5f}, "half way up the screen"},
        {{-160, 0}, {-1, 0}, "left edge"},
        {{400, -400}, {0.70710678f, 0.70710678f}, "far past the top-right edge"},
        {{0, 1000}, {0, -1}, "far below, off the stick"},
    };
    for (const auto& c : cases) {
        // The offset is divided by the 160 px radius, y is flipped, and a result longer than 1 is
        // scaled back to length 1. For (400, -400) that is (2.5, 2.5), shortened to (0.7071,
        // 0.7071), so the direction survives the clamp.
        Move(0, centre + c.Offset);
        ExpectVec(joystick.Value(), c.Value, c.Where);
        EXPECT_NEAR(sinks.Last("Horizontal"), c.Value.x, 1e-4f) << c.Where;
        EXPECT_NEAR(sinks.Last("Vertical"), c.Value.y, 1e-4f) << c.Where;
        ExpectVec(handle.GetComponent<UiRect>()->AnchoredPosition, c.Value * 160.0f, c.Where);
    }
    // The lift happens far outside the stick, yet it must still reach it, or the axes would stay
    // at their last values.
    Up(0, centre + glm::vec2(0, 1000));
    ExpectVec(joystick.Value(), {0, 0}, "released");
    EXPECT_EQ(sinks.Last("Horizontal"), 0.0f);
    EXPECT_EQ(sinks.Last("Vertical"), 0.0f);
    ExpectVec(handle.GetComponent<UiRect>()->AnchoredPosition, {0, 0}, "handle back in the middle");

    Down(-1, centre + glm::vec2(80, 0));
    // The axis stood at 0.5 and no lift arrives, so deactivating has to send the zero itself.
    stick.SetActive(false);
    EXPECT_EQ(sinks.Last("Horizontal"), 0.0f) << "hiding a held stick lets go of it";
}

TEST_F(OnScreenControls, LookPadReportsEachMoveInCanvasUnitsTimesSensitivity) {
    ScreenSize small(1280, 720); // 2/3 pixel per canvas unit: 20 px is 30 units
    look.Sensitivity = 0.1f;
    const glm::vec2 start{900, 300};
    Down(-1, start);
    // The press only sets the reference point. 20 px * 1.5 = 30 units, times 0.1 gives 3.
    Move(-1, start + glm::vec2(20, 0));
    EXPECT_NEAR(sinks.Last("Mouse X"), 3.0f, 1e-4f);
    Move(-1, start + glm::vec2(40, -10)); // up the screen is +Y
    EXPECT_NEAR(sinks.Last("Mouse X"), 3.0f, 1e-4f) << "only this move: the axes add the moves up";
    EXPECT_NEAR(sinks.Last("Mouse Y"), 1.5f, 1e-4f);
    ExpectVec(look.FrameDelta(), {6.0f, 1.5f}, "the frame's moves add up");
    // Stepping the world closes the frame and clears the sum, so FrameDelta has to be read before
    // the step.
    w.Step();
    ExpectVec(look.FrameDelta(), {0.0f, 0.0f}, "a frame without movement reads 0");
    Move(-1, start + glm::vec2(30, -10));
    EXPECT_NEAR(sinks.Last("Mouse X"), -1.5f, 1e-4f);
    // Lifting at the last position adds no movement and must not wipe the -1.5 gathered in this
    // frame.
    Up(-1, start + glm::vec2(30, -10));
    EXPECT_NEAR(look.FrameDelta().x, -1.5f, 1e-4f) << "the last movement still counts for its frame";
    w.Step();
    EXPECT_EQ(look.FrameDelta(), glm::vec2(0.0f));
    const std::size_t reports = sinks.Axes.size();
    w.RunFrames(3);
    EXPECT_EQ(sinks.Axes.size(), reports) << "an idle pad stays quiet";

    look.InvertY = true;
    Down(-1, start);
    Move(-1, start + glm::vec2(0, -10));
    EXPECT_NEAR(sinks.Last("Mouse Y"), -1.5f, 1e-4f);
}

TEST_F(OnScreenControls, EachPointerDrivesItsOwnControlAtTheSameTime) {
    Down(0, centre);
    Down(1, onPad);
    // This point is inside both the button and the pad, and the pad is already held by pointer 1.
    Down(MousePointerId, {1700, 860}); // the jump button sits over the pad
    EXPECT_TRUE(jumpButton.IsHeld());
    EXPECT_TRUE(joystick.IsHeld());
    EXPECT_TRUE(look.IsHeld());

    // At full size one pixel is one canvas unit, so 50 px reading as 5 means the default
    // sensitivity is 0.1.
    Move(1, onPad + glm::vec2(50, 0));
    EXPECT_NEAR(sinks.Last("Mouse X"), 5.0f, 1e-4f);
    EXPECT_EQ(joystick.Value(), glm::vec2(0.0f)) << "the look finger does not move the stick";
    Move(0, centre + glm::vec2(80, 0));
    EXPECT_NEAR(joystick.Value().x, 0.5f, 1e-4f);
    EXPECT_NEAR(sinks.Last("Mouse X"), 5.0f, 1e-4f) << "the stick finger does not move the view";

    // A third finger on the held stick is not taken, and does not move it.
    EXPECT_TRUE(Down(2, centre + glm::vec2(-100, 0)));
    EXPECT_EQ(ui.PointerHolder(2), nullptr);
    Move(2, centre + glm::vec2(-150, 0));
    EXPECT_NEAR(joystick.Value().x, 0.5f, 1e-4f);
    Up(2, centre);

    Up(1, onPad);
    Move(0, centre + glm::vec2(0, -160));
    EXPECT_NEAR(joystick.Value().y, 1.0f, 1e-4f) << "the stick keeps working after the look finger lifts";
    EXPECT_TRUE(jumpButton.IsHeld());
    Up(MousePointerId, {1700, 860});
    Up(0, centre);
    // The exact list shows that the button sent one press and one release, undisturbed by the
    // other fingers.
    EXPECT_EQ(sinks.Buttons, (std::vector<std::pair<std::string, bool>>{{"Jump", true}, {"Jump", false}}));
    EXPECT_FALSE(joystick.IsHeld());
}

TEST_F(OnScreenControls, TouchesOnWidgetsAreKnownSoTheLookDragCanIgnoreThem) {
    EXPECT_TRUE(ui.IsPointerOverUi(centre));
    EXPECT_FALSE(ui.IsPointerOverUi({100, 100})) << "top-left is bare screen";
    EXPECT_FALSE(Down(5, {100, 100}));
    EXPECT_FALSE(ui.IsPointerOnUi(5));
    // IsPointerOverUi asks about a position, whereas IsPointerOnUi, Move and Up answer by where
    // the pointer went down. That keeps a drag from changing sides halfway.
    EXPECT_FALSE(Move(5, centre)) << "a drag that began on bare screen stays off the UI";
    EXPECT_TRUE(Down(6, centre));
    EXPECT_TRUE(ui.IsPointerOnUi(6));
    EXPECT_TRUE(Move(6, {100, 100})) << "and one that began on a widget stays on it";
    EXPECT_TRUE(Up(6, {100, 100}));
    EXPECT_FALSE(ui.IsPointerOnUi(6));
}
