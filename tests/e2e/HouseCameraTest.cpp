// The House's camera as a player meets it: looking by dragging a finger on the look pad or
// the mouse, at whatever frame rate the device runs; the crosshair beside the mother rather
// than on her back or her arm; and the view kept out of the walls while she walks through the
// house.

#include "e2e/HousePlayer.hpp"
#include "platform/input/SdlEvents.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/runtime/Screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace input_test;
using house_test::Player;

namespace {

FreeLookCamera& Rig(Player& p) {
    return *p.Find("Player Camera")->GetComponent<FreeLookCamera>();
}

// Turns with the look axis, as Player::TurnTo does, calling `eachFrame` after every frame.
void TurnTo(Player& p, float yaw, const std::function<void()>& eachFrame) {
    for (int i = 0; i < 600; ++i) {
        const float d = std::remainder(yaw - p.Yaw(), 360.0f);
        if (std::abs(d) < 0.6f) return;
        p.input->AddVirtualAxis("Mouse X", std::clamp(d / 8.0f, -0.6f, 0.6f));
        p.w.Step();
        eachFrame();
    }
}

// Holds the stick at `stick` until `done`, at most `seconds`, calling `eachFrame` after every frame.
bool Walk(Player& p, float stick, const std::function<bool()>& done, double seconds,
          const std::function<void()>& eachFrame) {
    p.input->SetVirtualAxis("Vertical", stick);
    bool ok = false;
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !(ok = done()); ++i) {
        p.w.Step();
        eachFrame();
    }
    p.input->SetVirtualAxis("Vertical", 0.0f);
    for (int i = 0; i < 20; ++i) {
        p.w.Step();
        eachFrame();
    }
    return ok;
}

Ray CentreRay() {
    return Camera::Main()->ViewportPointToRay({0.5f, 0.5f});
}

// The first solid thing along the middle of the screen, the mother included.
std::string FirstSeenAtTheCentre(Player& p) {
    RaycastHit hit;
    if (!Physics::Raycast(CentreRay(), hit, 20.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore))
        return "";
    return hit.Transform()->IsChildOf(*p.mother) ? "Mother" : hit.Collider->ObjectName();
}

// Distance from a point to a box collider's solid (0 inside it).
float DistanceToBox(const BoxCollider& box, const glm::vec3& p) {
    const Transform& t = box.transform();
    const glm::vec3 half = box.Size * t.LossyScale() * 0.5f;
    const glm::vec3 local = glm::inverse(t.Rotation()) * (p - t.Position()) - box.Center * t.LossyScale();
    return glm::length(local - glm::clamp(local, -half, half));
}

// Where the view is wrong now: inside a wall or piece of furniture, or with one between the
// mother and the camera. Empty when the view is clear.
std::string Obstruction(Player& p) {
    std::vector<BoxCollider*> boxes;
    p.w.World().FindObjectsOfType(boxes);
    const glm::vec3 cam = Camera::Main()->transform().Position();
    for (const BoxCollider* box : boxes)
        if (!box->IsTrigger && !box->AttachedRigidbody() && DistanceToBox(*box, cam) < 0.15f)
            return "inside " + box->ObjectName();
    const glm::vec3 chest = p.mother->Position() + glm::vec3(0, 1.2f, 0);
    RaycastHit hit;
    if (Physics::Raycast(chest, cam - chest, hit, glm::distance(cam, chest), Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore) &&
        !hit.Collider->AttachedRigidbody())
        return "behind " + hit.Collider->ObjectName();
    return "";
}

float Unwrap(float degrees) {
    return std::remainder(degrees, 360.0f);
}

// How one drag of the look is made.
enum class Look { PadFinger, MouseDrag, ScriptedRate };

const char* Name(Look l) {
    switch (l) {
    case Look::PadFinger:
        return "finger on the look pad";
    case Look::MouseDrag:
        return "right-button mouse drag";
    case Look::ScriptedRate:
        return "scripted look axis";
    }
    return "";
}

struct Turn {
    float View;   // degrees the free-look camera orbited
    float Mother; // degrees the mother turned
};

// 0.5 s of look to the right, then 0.5 s of rest, at `fps` frames a second. A finger moves
// 150 px in moves the touch screen reports at 120 Hz; the mouse moves 150 px at 250 Hz; the
// script holds "Mouse X" at 0.5 for 0.5 s.
Turn LookRight(Look how, double fps) {
    Player p;
    EXPECT_TRUE(p.Load());
    FreeLookCamera& rig = Rig(p);
    const float view0 = rig.XAxis.Value, mother0 = p.Yaw();
    const double dt = 1.0 / fps, drag = 0.5;
    const double eventRate = how == Look::PadFinger ? 120.0 : 250.0;
    const int events = static_cast<int>(drag * eventRate);
    const float pixels = 150.0f;
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const glm::vec2 start(0.7f * screen.x, 0.5f * screen.y); // on the look pad, clear of the buttons
    auto at = [&](int k) { return start + glm::vec2(pixels * static_cast<float>(k) / events, 0.0f); };

    if (how == Look::ScriptedRate) {
        const long frames = std::lround(drag * fps);
        p.input->AttachScript(ScriptedInput().Axis(0, frames - 1, AxisId::MouseX, 0.5f));
    } else if (how == Look::PadFinger) {
        p.input->HandleEvent(FingerEvent(SDL_FINGERDOWN, 3, start.x / screen.x, start.y / screen.y));
    } else {
        p.input->HandleEvent(
            MouseButtonEvent(SDL_BUTTON_RIGHT, true, static_cast<int>(start.x), static_cast<int>(start.y)));
    }
    int sent = 0;
    for (double t = dt; t < 2 * drag + 1e-9; t += dt) {
        // Everything the device reported while this frame ran arrives before it is sampled.
        for (; how != Look::ScriptedRate && sent < events && (sent + 1) / eventRate <= t + 1e-9; ++sent) {
            const glm::vec2 from = at(sent), to = at(sent + 1);
            if (how == Look::PadFinger)
                p.input->HandleEvent(FingerEvent(SDL_FINGERMOTION, 3, to.x / screen.x, to.y / screen.y));
            else
                p.input->HandleEvent(MouseMotionEvent(static_cast<int>(to.x), static_cast<int>(to.y),
                                                      static_cast<int>(to.x) - static_cast<int>(from.x), 0));
            if (how == Look::PadFinger && sent + 1 == events)
                p.input->HandleEvent(FingerEvent(SDL_FINGERUP, 3, to.x / screen.x, to.y / screen.y));
        }
        p.w.Step(dt);
    }
    return {Unwrap(rig.XAxis.Value - view0), Unwrap(p.Yaw() - mother0)};
}

} // namespace

TEST(HouseCamera, TheSameLookTurnsTheViewAndTheMotherByTheSameAngleAtAnyFrameRate) {
    for (const Look how : {Look::PadFinger, Look::MouseDrag, Look::ScriptedRate}) {
        const Turn at60 = LookRight(how, 60.0);
        EXPECT_GT(at60.View, 20.0f) << Name(how) << " turns the view right";
        EXPECT_GT(at60.Mother, 20.0f) << Name(how) << " turns the mother right";
        for (const double fps : {30.0, 144.0}) {
            const Turn t = LookRight(how, fps);
            EXPECT_NEAR(t.View, at60.View, 0.5f) << Name(how) << " at " << fps << " fps";
            // She also turns in every fixed step by the frame's rate, so the fixed steps a
            // frame happens to hold move her by up to one step's share more or less.
            EXPECT_NEAR(t.Mother, at60.Mother, 1.5f) << Name(how) << " at " << fps << " fps";
        }
    }
}

TEST(HouseCamera, TheCrosshairLooksPastTheMotherAtTheBottleInFrontOfHer) {
    Player p;
    ASSERT_TRUE(p.Load());
    for (const float height : {0.0f, 0.55f, 1.0f}) {
        Rig(p).YAxis.Value = height;
        p.w.RunFrames(3);
        EXPECT_NE(FirstSeenAtTheCentre(p), "Mother")
            << "her back hides the middle of the screen, look height " << height;
        const glm::vec3 her =
            Camera::Main()->WorldToViewportPoint(p.mother->Position() + glm::vec3(0, 1.2f, 0));
        EXPECT_LT(her.x, 0.47f) << "she stands left of the crosshair, look height " << height;
        EXPECT_GT(her.x, 0.2f) << "and in view";
    }
    Rig(p).YAxis.Value = 0.55f;
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("PickUpButton"); }, 3.0))
        << "aim at the bottle on the table";
    EXPECT_EQ(p.Label(), "Bottle");
    EXPECT_EQ(FirstSeenAtTheCentre(p), "Bottle") << "nothing of her between the camera and what is aimed at";
}

TEST(HouseCamera, BackToAWallAndThroughTheDoorwayTheViewStaysInTheRoomAndTheBabyInSight) {
    Player p;
    ASSERT_TRUE(p.Load());
    std::vector<std::string> wrong;
    auto check = [&] {
        if (std::string o = Obstruction(p); !o.empty() && (wrong.empty() || wrong.back() != o))
            wrong.push_back(o);
    };
    // Back up against the south wall, then look round with her back to it.
    Walk(
        p, -1.0f, [] { return false; }, 2.5, check);
    EXPECT_LT(p.mother->Position().z, -5.5f) << "she reached the wall";
    TurnTo(p, 60.0f, check);
    TurnTo(p, 300.0f, check);
    TurnTo(p, 0.0f, check);
    // Forward to the doorway's line, then west through it to the baby in her chair.
    Walk(
        p, 1.0f, [&] { return p.mother->Position().z > -3.7f; }, 3.0, check);
    TurnTo(p, 270.0f, check);
    const bool aimed = Walk(
        p, 1.0f, [&] { return p.Shown("PickUpButton") && p.Label() == "Baby"; }, 6.0, check);
    EXPECT_EQ(wrong, std::vector<std::string>{}) << "the camera went into or behind the house";
    EXPECT_LT(p.mother->Position().x, -0.5f) << "she went through the doorway";
    ASSERT_TRUE(aimed) << "the baby comes under the crosshair";
    EXPECT_EQ(FirstSeenAtTheCentre(p), "Baby") << "and nothing of the mother hides her";
    const glm::vec3 baby = Camera::Main()->WorldToViewportPoint(p.Item("Baby")->transform().Position());
    EXPECT_GT(baby.z, 0.0f);
    EXPECT_NEAR(baby.x, 0.5f, 0.25f) << "the baby's reaction plays in the middle of the view";
}

TEST(HouseCamera, HerRightShoulderStaysClearOfTheCrosshairAtEveryLookHeight) {
    Player p;
    ASSERT_TRUE(p.Load());
    for (const float height : {0.0f, 0.55f, 1.0f}) {
        Rig(p).YAxis.Value = height;
        p.w.RunFrames(3);
        // The outside of her right upper arm, where the shoulder meets it, stays a finger's
        // breadth (15 px of a 1280 px wide screen) left of the crosshair.
        const glm::vec3 shoulder = p.mother->Position() + p.mother->Right() * 0.3f + glm::vec3(0, 1.3f, 0);
        const glm::vec3 at = Camera::Main()->WorldToViewportPoint(shoulder);
        EXPECT_LT(at.x, 0.5f - 15.0f / 1280.0f)
            << "a gap between her arm and the crosshair, look height " << height;
    }
}
