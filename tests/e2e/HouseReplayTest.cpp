// Replays of the House through the command line's path: scripted fingers press HUD buttons
// and drag the look pad, and a recorded play (mouse, keyboard and fingers as SDL gives them)
// plays back from its recording to the same state.

#include "platform/input/SdlEvents.hpp"
#include "support/TestWorld.hpp"

#include "babycare/PickableObjManager.hpp"
#include "platform/input/InputRecorder.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

#include <sstream>

using namespace platform;
using namespace input_test;
using testing_support::TestWorld;

namespace {

struct House {
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    InputSystem& input = w.Engine().System<InputSystem>();
    Transform* mother = nullptr;

    // The play scene with the House beside it; unless `fromTheLoad`, once its black cover has
    // faded and taps reach the HUD.
    explicit House(bool fromTheLoad = false) {
        ConnectUiToInput(w.Engine());
        if (!w.Scenes().LoadScene("Gameplay")) {
            ADD_FAILURE() << w.Scenes().LastErrors().front();
            return;
        }
        mother = &w.World().Find("Mother")->transform();
        if (fromTheLoad) return;
        auto* cover = w.World().Find("HUD/FadeCover")->GetComponent<CanvasGroup>();
        EXPECT_TRUE(
            w.RunUntil([&] { return w.Scenes().GetSceneByName("House") && !cover->BlocksRaycasts; }, 5.0));
        // Level 1 opens on its intro: a tap on Skip, then the view comes back behind the mother.
        if (GameObject* skip = w.World().Find("HUD/CutsceneCanvas/SkipCutscene")) {
            UiSystem& ui = w.Engine().System<UiSystem>();
            const glm::vec2 at = ui.ScreenRectOf(*skip).Center();
            ui.HandlePointer(PointerInput::Down(7, at));
            w.Step();
            ui.HandlePointer(PointerInput::Up(7, at));
            EXPECT_TRUE(w.RunUntil([&] { return w.World().Find("Mother") != nullptr; }, 1.0));
            w.RunFor(1.5);
        }
    }
    bool Play(const std::string& script) {
        ScriptedInput s;
        std::string error;
        if (!ScriptedInput::Parse(script, "script", s, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        input.AttachScript(s);
        return true;
    }
    bool Holding(const std::string& name) {
        auto* hands = PickableObjManager::Claimed();
        return hands && hands->holdingObj && !hands->PickedItems.empty() && hands->PickedItems.front() &&
               hands->PickedItems.front()->Name() == name;
    }
    float Yaw() const { return mother->EulerAngles().y; }
    // Where the main camera looks, in degrees about the vertical (0 along +z).
    float CameraHeading() {
        const glm::vec3 f = w.World().Find("Main Camera")->transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

} // namespace

TEST(HouseReplay, TheReadmeScriptTapsPickUpAndHoldsTheBottle) {
    House h(true); // the script counts its frames from the load, as on the command line
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::LoadFile(
        std::string(BABYCARE_SOURCE_DIR) + "/tests/e2e/HousePickUpBottle.input", script, error))
        << error;
    h.input.AttachScript(script);
    h.w.RunFrames(270); // up to the frame before the tap on "Pick up"
    EXPECT_NE(h.w.World().Find("HUD/Controls/PickUpButton"), nullptr) << "the bottle is aimed at";
    EXPECT_FALSE(h.Holding("Bottle"));
    h.w.RunFrames(2); // the tap, then its release: the button clicks
    h.w.RunFor(0.5);
    EXPECT_TRUE(h.Holding("Bottle"));
}

TEST(HouseReplay, AFingerDraggedOnTheLookPadTurnsTheMotherAndTheCameraAndOneRestingDoesNot) {
    House h;
    h.w.RunFrames(5);
    const float start = h.Yaw();
    const float heading = h.CameraHeading();
    // Finger 2 rests on the look pad for 20 frames, then drags right for 30.
    ASSERT_TRUE(h.Play("0-19 pointer 2 0.8 0.5\n"
                       "20-29 pointer 2 0.82 0.5\n"
                       "30-39 pointer 2 0.84 0.5\n"
                       "40-49 pointer 2 0.86 0.5\n"));
    h.w.RunFrames(19);
    EXPECT_NEAR(std::remainder(h.Yaw() - start, 360.0f), 0.0f, 0.01f) << "a resting finger does not turn";
    h.w.RunFrames(60);
    const float turned = std::remainder(h.Yaw() - start, 360.0f);
    EXPECT_GT(turned, 5.0f) << "a drag to the right turns her right";
    EXPECT_GT(std::remainder(h.CameraHeading() - heading, 360.0f), 5.0f) << "and the camera with her";

    // The same drag the other way turns her back by about as much.
    const float before = h.Yaw();
    ASSERT_TRUE(h.Play("0-19 pointer 2 0.86 0.5\n"
                       "20-29 pointer 2 0.84 0.5\n"
                       "30-39 pointer 2 0.82 0.5\n"
                       "40-49 pointer 2 0.80 0.5\n"));
    h.w.RunFrames(80);
    const float back = std::remainder(h.Yaw() - before, 360.0f);
    EXPECT_LT(back, -0.8f * turned);
    EXPECT_GT(back, -1.2f * turned);
}

TEST(HouseReplay, ARecordedPlayReplaysToTheSameEndPose) {
    struct Pose {
        glm::vec3 Position;
        glm::quat Rotation;
        glm::vec3 Camera;
        bool HoldsBottle;
    };
    auto pose = [](House& h) {
        return Pose{h.mother->Position(), h.mother->Rotation(),
                    h.w.World().Find("Main Camera")->transform().Position(), h.Holding("Bottle")};
    };
    constexpr int Frames = 240;

    std::ostringstream recording;
    Pose played{};
    {
        House h;
        InputRecorder recorder(recording);
        h.input.SetRecorder(&recorder);
        // A script plays along with the devices and is recorded with them.
        ASSERT_TRUE(h.Play("0-29 axis Vertical 1\n200 tap 0.02 0.02\n"));
        for (int frame = 0; frame < Frames; ++frame) {
            switch (frame) {
            case 40: // the mouse clicks "Pick up"
                h.input.HandleEvent(MouseMotionEvent(946, 566, 0, 0));
                h.input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 946, 566));
                break;
            case 41:
                h.input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 946, 566));
                break;
            case 60: // a mouse drag beside the controls looks around
                h.input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, true, 400, 200));
                break;
            case 75:
                h.input.HandleEvent(MouseButtonEvent(SDL_BUTTON_LEFT, false, 400 + 15 * 7, 200));
                break;
            case 90: // a finger on the look pad, and the W key
                h.input.HandleEvent(FingerEvent(SDL_FINGERDOWN, 31, 0.8f, 0.5f));
                h.input.HandleEvent(KeyEvent(SDLK_w, true));
                break;
            case 130:
                h.input.HandleEvent(FingerEvent(SDL_FINGERUP, 31, 0.9f, 0.45f));
                h.input.HandleEvent(KeyEvent(SDLK_w, false));
                break;
            case 150: // a key pressed and let go between two frames
                h.input.HandleEvent(KeyEvent(SDLK_SPACE, true));
                h.input.HandleEvent(KeyEvent(SDLK_SPACE, false));
                break;
            default:
                break;
            }
            if (frame > 60 && frame < 75)
                h.input.HandleEvent(MouseMotionEvent(400 + 7 * (frame - 60), 200, 7, 0));
            if (frame > 90 && frame < 130)
                h.input.HandleEvent(FingerEvent(SDL_FINGERMOTION, 31, 0.8f + 0.0025f * (frame - 90),
                                                0.5f - 0.00125f * (frame - 90)));
            h.w.Step();
        }
        recorder.Finish();
        h.input.SetRecorder(nullptr);
        played = pose(h);
        EXPECT_TRUE(played.HoldsBottle) << "the click picked the bottle up";
    }
    const std::string text = recording.str();
    EXPECT_NE(text.find("40        pointer 0 0.7390625 0.7861111"), std::string::npos) << text;
    EXPECT_NE(text.find("key Mouse0"), std::string::npos) << text;
    EXPECT_NE(text.find("axis \"Mouse X\""), std::string::npos) << text;

    House replay;
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(text, "recording", script, error)) << error << "\n" << text;
    replay.input.AttachScript(script);
    replay.w.RunFrames(Frames);
    const Pose replayed = pose(replay);
    EXPECT_EQ(replayed.Position, played.Position) << text;
    EXPECT_EQ(replayed.Rotation, played.Rotation);
    EXPECT_EQ(replayed.Camera, played.Camera);
    EXPECT_EQ(replayed.HoldsBottle, played.HoldsBottle);
}
