// Scripted fingers reach the UI and the world the way a real finger does.

#include "platform/ui/UiFixture.hpp"

#include "platform/physics/PhysicsFixtures.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiInputBridge.hpp"

using namespace platform;
using namespace ui_test;
using namespace physics_test;

class UiInputBridge : public UiFixture {};

TEST_F(UiInputBridge, AScriptedTapClicksTheButtonUnderItOrReachesTheColliderBehind) {
    std::vector<std::string> journal;
    GameObject& cam = w.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    GameObject& toy = StaticBox(w, "Toy", {0, 0, 0}, {2, 2, 2}); // fills the middle of the view
    toy.AddComponent<TriggerProbe>().Journal = &journal;

    GameObject& canvas = MakeCanvas("HUD");
    GameObject& pick =
        MakeWidget("Pick", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 0}, {100, 100}});
    pick.AddComponent<Image>();
    int clicks = 0;
    pick.AddComponent<Button>().OnClick.AddListener([&] { ++clicks; });
    ConnectUiToInput(w.Engine());
    w.Step();

    // Screen 1920x1080: the button spans x 970-1070 around the middle row.
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse("0 tap 0.53125 0.5\n" // on the button, over the toy
                                     "5 tap 0.48 0.5\n"    // on the toy, beside the button
                                     "10 tap 0.02 0.02\n", // on nothing
                                     "taps", script, error))
        << error;
    w.Engine().System<InputSystem>().AttachScript(script);
    w.Step();
    EXPECT_EQ(clicks, 0) << "a button clicks when the finger lifts";
    w.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty()) << "the button took the press; the toy behind it never saw it";
    w.RunFrames(5);
    EXPECT_EQ(journal, std::vector<std::string>{"Toy.MouseDown"});
    w.RunFrames(5);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal.size(), 1u);
}
