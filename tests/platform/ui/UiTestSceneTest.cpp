// The shipped UI test scene, played through the pointer as a phone player would.

#include "platform/ui/UiFixture.hpp"

#include "platform/tween/Tween.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/Text.hpp"

using namespace platform;
using namespace ui_test;

// Builds its own world instead of using the fixture, because it needs the shipped content folder
// and a different screen. The sinks are declared before the world, so they are still there for
// reports made while it is torn down.
TEST(UiTestScene, ControlsAndButtonWorkOnAPhoneSizedScreen) {
    ScreenSize phone(2400, 1080); // wider than the reference: the corners move out
    SinkLog sinks;
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    UiSystem& ui = w.Engine().System<UiSystem>();
    ui.SetAxisSink([&](const std::string& a, float v) { sinks.Axes.emplace_back(a, v); });
    ui.SetButtonSink([&](const std::string& b, bool d) { sinks.Buttons.emplace_back(b, d); });
    ASSERT_TRUE(w.Scenes().LoadScene("UiTest")) << w.Scenes().LastErrors().front();
    // Gives the title time to finish fading in, which the alpha check further down relies on.
    w.RunFor(1.0);
    for (const auto& e : w.Log().Entries())
        if (e.Level != LogLevel::Info) ADD_FAILURE() << e.Text;

    // Positions come from the layout, so the taps follow the controls if the scene moves them. The
    // path must exist, as the result of Find is dereferenced unchecked.
    auto centreOf = [&](const char* path) { return ui.ScreenRectOf(*w.World().Find(path)).Center(); };
    const glm::vec2 stick = centreOf("HUD/Joystick");
    const glm::vec2 jump = centreOf("HUD/JumpButton");
    const glm::vec2 menu = centreOf("HUD/MenuButton");
    EXPECT_LT(stick.x, 400.0f);
    EXPECT_GT(jump.x, 2000.0f);

    ui.HandlePointer(PointerInput::Down(0, stick));
    // Pixel y grows downward, so -500 pulls the stick up, and the axis must read exactly full
    // deflection.
    ui.HandlePointer(PointerInput::Move(0, stick + glm::vec2(0, -500)));
    EXPECT_FLOAT_EQ(sinks.Last("Vertical"), 1.0f);
    ui.HandlePointer(PointerInput::Down(1, {1600, 600})); // the look pad, with the stick still held
    ui.HandlePointer(PointerInput::Move(1, {1650, 600}));
    EXPECT_GT(sinks.Last("Mouse X"), 0.0f);
    ui.HandlePointer(PointerInput::Down(2, jump));
    ui.HandlePointer(PointerInput::Up(2, jump));
    EXPECT_EQ(sinks.Buttons, (std::vector<std::pair<std::string, bool>>{{"Jump", true}, {"Jump", false}}));
    ui.HandlePointer(PointerInput::Up(1, {1650, 600}));
    // Letting go must report zero even though the last pull was at full strength.
    ui.HandlePointer(PointerInput::Up(0, stick));
    EXPECT_FLOAT_EQ(sinks.Last("Vertical"), 0.0f);

    GameObject* title = w.World().Find("HUD/Title");
    EXPECT_FLOAT_EQ(title->GetComponent<Text>()->Color.a, 1.0f) << "faded in";
    ui.HandlePointer(PointerInput::Down(MousePointerId, menu));
    ui.HandlePointer(PointerInput::Up(MousePointerId, menu));
    EXPECT_EQ(w.World().Find("HUD/Status")->GetComponent<Text>()->Content, "Button clicked");
    EXPECT_TRUE(title->GetComponent<Tween>()->IsPlaying("punch"));
    // Outlasts the punch, after which the scale must be exactly 1 again.
    w.RunFor(1.0);
    EXPECT_EQ(title->transform().LocalScale(), glm::vec3(1.0f)) << "the punch settles";
}
