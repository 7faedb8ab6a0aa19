/*
 * Sends pointer events into the UI and checks which object catches them and what the controls do
 * in response. Points are pixels on a 1920x1080 screen with y downward, while widget positions
 * count y upward from their anchors. A press belongs to a pointer id and to the control it began
 * on, which is why dragging off, releasing elsewhere and mixing ids each have their own cases.
 * Clicks, values and sink reports are checked right after the event; button tints and a toggle's
 * first checkmark state are checked after a frame step.
 */
#include "platform/ui/UiFixture.hpp"

#include "support/Probes.hpp"

#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/HoldButton.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

using namespace platform;
using namespace testing_support;
using namespace ui_test;

class UiRouting : public UiFixture {};

TEST_F(UiRouting, PointerFindsTheTopmostTargetThroughSortingOrderGroupsAndActivity) {
    // The high canvas comes first in the scene: sorting order, not scene order, puts it on top.
    GameObject& high = MakeCanvas("High", 5);
    GameObject& low = MakeCanvas("Low", 0);
    GameObject& twin = MakeCanvas("LowTwin", 0); // same order, later in the scene: above Low

    // Covers the upper half of the screen, y 0-540, so a probe there that passes through
    // everything above it lands on Backdrop, and one lower down can find nothing.
    MakeWidget("Backdrop", low, {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
    GameObject& ghostPanel = MakeWidget("GhostPanel", low, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The flag sits on the parent and has to reach the Ghost image below it, which covers the left
    // half of the screen.
    ghostPanel.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    MakeWidget("Ghost", ghostPanel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<Image>();
    MakeWidget("TwinBox", twin, {{1, 0}, {1, 0}, {1, 0}, {-20, 0}, {200, 200}}).AddComponent<Image>();

    // Spans x 760-1160, y 340-740. Its upper part overlaps Backdrop, so a probe at (810, 500)
    // really chooses between the two canvases.
    GameObject& popup =
        MakeWidget("Popup", high, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}});
    popup.AddComponent<Image>();
    MakeWidget("PopupLabel", popup, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
        .AddComponent<Text>()
        .Content = "Hi";
    MakeWidget("PopupIcon", popup, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}})
        .AddComponent<Image>();
    // Hidden, Faded, Off and SeeThrough each fail to catch the pointer for a different reason.
    // Each is probed at its own centre: here 960 + 740 = 1700 and 540 - 240 = 300.
    GameObject& hidden =
        MakeWidget("Hidden", high, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {740, 240}, {200, 200}});
    hidden.AddComponent<Image>();
    hidden.SetActive(false);
    GameObject& faded =
        MakeWidget("Faded", high, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-660, 240}, {200, 200}});
    faded.AddComponent<Image>();
    faded.AddComponent<CanvasGroup>().Alpha = 0.0f;
    GameObject& off =
        MakeWidget("Off", high, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {540, -260}, {200, 200}});
    off.AddComponent<Image>().SetEnabled(false);
    GameObject& seeThrough =
        MakeWidget("SeeThrough", high, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-660, -300}, {200, 200}});
    seeThrough.AddComponent<Image>().RaycastTarget = false;

    const struct {
        glm::vec2 Pixel;
        const char* Expected; // "" when nothing catches the pointer
        const char* Why;
    } cases[] = {
        {{960, 540}, "PopupIcon", "the later sibling is drawn over its parent's other children"},
        {{810, 500}, "Popup", "a higher canvas beats a lower one; a label is not a raycast target"},
        {{100, 100}, "Backdrop", "a group that does not block lets the pointer through"},
        {{100, 900}, "", "nothing below the see-through group"},
        {{1800, 980}, "TwinBox", "canvases of equal order stack in scene order"},
        {{1700, 300}, "Backdrop", "an inactive object catches nothing"},
        {{300, 300}, "Backdrop", "a group faded to alpha 0 catches nothing"},
        {{1500, 800}, "", "a disabled image catches nothing"},
        {{300, 840}, "", "an image that is not a raycast target catches nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HitAt(c.Pixel), c.Expected) << c.Why;
        // The conversion to std::string matters: comparing two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(ui.IsPointerOverUi(c.Pixel), std::string(c.Expected) != "") << c.Why;
    }
}

TEST_F(UiRouting, ButtonRunsAuthoredCallsThenListenersOnAClickOnIt) {
    // The authored call names its target by object, component and operation, so the recorder's
    // journal shows whether the call was resolved and run with its argument.
    w.WriteScene("Menu", R"({"objects": [
      {"name": "Target", "components": [{"type": "Test::Recorder", "Label": "T"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "ReferenceResolution": [1920, 1080]}], "children": [
        {"name": "Play", "components": [
          {"type": "UiRect", "SizeDelta": [200, 100]},
          {"type": "Image"},
          {"type": "Button", "onClick": [
            {"target": "Target", "component": "Test::Recorder", "operation": "Say", "args": ["play"]}]}
        ], "children": [
          {"name": "Icon", "components": [{"type": "UiRect", "SizeDelta": [40, 40]}, {"type": "Image"}]}
        ]}
      ]}
    ]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Menu"));
    auto* button = w.World().Find("Canvas/Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->OnClick.AddListener([] { Journal().push_back("listener"); });
    // The journal is reached through a free function rather than held by the fixture, so it is
    // emptied before the taps are counted.
    Journal().clear();
    Tap({960, 540});     // on the icon: the click bubbles up to the button
    Tap({1040, 580}, 3); // a finger near the corner
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.Say play", "listener", "T.Say play", "listener"}));
    // The button is 200 wide about x 960 and ends at 1060, so the journal must still hold the four
    // entries from before.
    Tap({1100, 540}); // just outside
    EXPECT_EQ(Journal().size(), 4u);
}

// Members are initialised in the order written, and each step needs the one before: canvas, then
// widgets, then their buttons. A spans x 660-860 and B x 1060-1260, which leaves `between` at 960
// on neither.
class UiButtonPress : public UiFixture {
  protected:
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& a =
        MakeWidget("A", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}, {200, 100}});
    GameObject& b = MakeWidget("B", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}, {200, 100}});
    Button& buttonA = a.AddComponent<Button>();
    Button& buttonB = b.AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    const glm::vec2 onA{760, 540}, onB{1160, 540}, between{960, 540};

    void SetUp() override {
        // The tint test reads this image through GetComponent without a null check, so it has to
        // be added here.
        a.AddComponent<Image>();
        buttonA.OnClick.AddListener([this] { ++clicksA; });
        buttonB.OnClick.AddListener([this] { ++clicksB; });
    }
};

// Each row is a full event sequence with the clicks A must count. B must stay at zero throughout,
// even when the release lands on it.
TEST_F(UiButtonPress, ClickNeedsDownAndUpOnTheSameInteractableButton) {
    struct Case {
        const char* Name;
        std::vector<PointerInput> Events;
        int ClicksA;
    } cases[] = {
        {"tap", {PointerInput::Down(-1, onA), PointerInput::Up(-1, onA)}, 1},
        {"drag off and release outside",
         {PointerInput::Down(-1, onA), PointerInput::Move(-1, between), PointerInput::Up(-1, between)},
         0},
        {"drag off and back",
         {PointerInput::Down(-1, onA), PointerInput::Move(-1, between), PointerInput::Move(-1, onA),
          PointerInput::Up(-1, onA)},
         1},
        {"down on A, up on B", {PointerInput::Down(-1, onA), PointerInput::Up(-1, onB)}, 0},
        {"cancelled", {PointerInput::Down(2, onA), PointerInput::Cancel(2)}, 0},
        {"up of another pointer", {PointerInput::Down(2, onA), PointerInput::Up(3, onA)}, 0},
    };
    for (const Case& c : cases) {
        clicksA = clicksB = 0;
        // A case may leave a press open, as the last one does when pointer 2 never lifts. Dropping
        // the pointers first keeps the cases independent of their order.
        ui.CancelAllPointers();
        for (const PointerInput& e : c.Events)
            ui.HandlePointer(e);
        EXPECT_EQ(clicksA, c.ClicksA) << c.Name;
        EXPECT_EQ(clicksB, 0) << c.Name;
    }
}

TEST_F(UiButtonPress, ButtonsThatCannotBeUsedSwallowThePointerWithoutAClick) {
    buttonA.Interactable = false;
    EXPECT_TRUE(Down(-1, onA)) << "the pointer is still over the UI";
    Up(-1, onA);
    EXPECT_EQ(clicksA, 0);

    buttonA.Interactable = true;
    // Placed on the canvas, so one group has to govern both buttons below it.
    auto& group = canvas.AddComponent<CanvasGroup>();
    group.Interactable = false;
    Tap(onA);
    Tap(onB);
    EXPECT_EQ(clicksA + clicksB, 0) << "a group that is not interactable disables the buttons below it";

    group.Interactable = true;
    Down(-1, onA);
    // The press began while the button was usable, so this shows that the state at release counts
    // too.
    buttonA.Interactable = false; // taken away during the press
    Up(-1, onA);
    EXPECT_EQ(clicksA, 0);
}

// The tint is checked after a step each time, since the step is what brings the image up to date
// with the pointer and the button state.
TEST_F(UiButtonPress, PressedTintShowsWhileThePressingPointerIsOverTheButton) {
    auto* image = a.GetComponent<Image>();
    w.Step();
    EXPECT_EQ(image->Tint(), buttonA.NormalColor);
    Down(-1, onA);
    w.Step();
    EXPECT_EQ(image->Tint(), buttonA.PressedColor);
    // The pointer is still down here; leaving the button is enough to bring the normal colour
    // back.
    Move(-1, between);
    w.Step();
    EXPECT_EQ(image->Tint(), buttonA.NormalColor);
    Up(-1, between);
    buttonA.Interactable = false;
    w.Step();
    EXPECT_EQ(image->Tint(), buttonA.DisabledColor);
}

TEST_F(UiRouting, HoldButtonIsDownWhileHeldWhereverThePointerGoes) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& jump = MakeWidget("Jump", canvas, {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-220, 220}, {200, 200}});
    auto& hold = jump.AddComponent<HoldButton>();
    // The centre of the widget: 1920 - 220 = 1700 across and 1080 - 220 = 860 down.
    const glm::vec2 on{1700, 860};
    Down(4, on);
    EXPECT_TRUE(hold.IsHeld());
    // Far outside the button, yet the log must hold one press and one release, with nothing added
    // by the move.
    Move(4, {100, 100});
    Up(4, {100, 100});
    EXPECT_EQ(sinks.Buttons, (std::vector<std::pair<std::string, bool>>{{"Jump", true}, {"Jump", false}}));

    sinks.Buttons.clear();
    Down(4, on);
    jump.SetActive(false);
    EXPECT_EQ(sinks.Buttons, (std::vector<std::pair<std::string, bool>>{{"Jump", true}, {"Jump", false}}))
        << "hiding a held button releases it";
    // The release was already reported when the object was hidden, so the late lift must not
    // report a second one.
    Up(4, on);
    EXPECT_EQ(sinks.Buttons.size(), 2u);
}

TEST_F(UiRouting, SliderFollowsThePointerAlongItsWidth) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go =
        MakeWidget("Volume", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}});
    GameObject& fill = MakeWidget("Fill", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& slider = go.AddComponent<Slider>();
    slider.FillRect = fill.GetComponent<UiRect>();
    int changes = 0;
    slider.OnValueChanged.AddListener([&] { ++changes; });

    // The slider spans x 760-1160, so this is (860 - 760) / 400 = 0.25 of the way, and the fill's
    // right anchor follows the same fraction.
    Down(-1, {860, 540});
    EXPECT_FLOAT_EQ(slider.Value, 0.25f);
    EXPECT_FLOAT_EQ(fill.GetComponent<UiRect>()->AnchorMax.x, 0.25f);
    Move(-1, {1500, 300}); // past the end, off the slider: still dragging
    EXPECT_FLOAT_EQ(slider.Value, 1.0f);
    // The value is already held at the maximum, so moving further along changes nothing and the
    // listener count stays at 2.
    Move(-1, {1600, 300});
    Up(-1, {1600, 300});
    EXPECT_EQ(changes, 2) << "no change, no call";

    slider.MaxValue = 10.0f;
    slider.WholeNumbers = true;
    // (870 - 760) / 400 = 0.275, which is 2.75 on the new range and rounds to 3.
    Tap({870, 540}); // 27.5% of 10
    EXPECT_FLOAT_EQ(slider.Value, 3.0f);
}

TEST_F(UiRouting, ToggleFlipsOnEachTapAndShowsItsCheckmarkWhileOn) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& go =
        MakeWidget("Shake", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {160, 80}});
    GameObject& mark = MakeWidget("On", go, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& toggle = go.AddComponent<Toggle>();
    toggle.Checkmark = &mark;
    std::vector<bool> seen;
    int clicks = 0;
    // Reads IsOn inside the callback, so it also proves that the new value is in place before
    // listeners run.
    toggle.OnValueChanged.AddListener([&] { seen.push_back(toggle.IsOn); });
    toggle.OnClick.AddListener([&] { ++clicks; });
    // The checkmark starts active; this first frame is what brings it in line with the toggle
    // being off.
    w.Step();
    EXPECT_FALSE(mark.ActiveSelf()) << "off at first";

    Tap({960, 540});
    EXPECT_TRUE(toggle.IsOn);
    EXPECT_TRUE(mark.ActiveSelf());
    Down(2, {960, 540});
    Move(2, {960, 800}); // dragged off before letting go: no click
    Up(2, {960, 800});
    EXPECT_TRUE(toggle.IsOn);
    // Still inside the toggle, which spans x 880-1040 and y 500-580.
    Tap({1030, 560}, 3);
    EXPECT_FALSE(toggle.IsOn);
    EXPECT_FALSE(mark.ActiveSelf());
    toggle.SetIsOn(false); // no change, no call
    toggle.SetIsOn(true);
    // Two entries come from the taps and the third from SetIsOn(true), so setting the value from
    // code notifies value listeners without counting as a click.
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(clicks, 2) << "only taps click";

    toggle.SetInteractable(false);
    Tap({960, 540});
    EXPECT_TRUE(toggle.IsOn) << "a toggle that is not interactable ignores taps";
}
