// The first-run tutorial's once-per-key check and its pointing hand, and the screen marker.

#include "support/TestWorld.hpp"

#include "level/Tutorial.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

using namespace platform;

namespace {

// Counts the first-time event across repeated checks, a second key and a reopened preference file.
// The count has to stay at one until ChangeStatus(0) clears the key.
TEST(TutorialPrefCheck, RunsOncePerKeyAcrossARestartUntilItsStatusIsCleared) {
    testing_support::TestWorld w;
    // Kept from the start so that the same file can be opened again below, which stands in for a
    // restart of the game.
    const std::string file = Prefs::Global().File();
    auto& step = w.Create("Step").AddComponent<TutorialPrefCheck>();
    step.Pref = "TutorialMove";
    int shown = 0;
    step.IfFirstTime.AddListener([&] { ++shown; });
    step.Check();
    step.Check();
    EXPECT_EQ(shown, 1);
    auto& other = w.Create("Other").AddComponent<TutorialPrefCheck>();
    other.Pref = "TutorialPickUp";
    int otherShown = 0;
    other.IfFirstTime.AddListener([&] { ++otherShown; });
    other.Check();
    EXPECT_EQ(otherShown, 1) << "each key is its own step";

    ASSERT_TRUE(Prefs::Global().Open(file)); // the next run reads what this one wrote
    step.Check();
    EXPECT_EQ(shown, 1);
    step.ChangeStatus(0);
    step.Check();
    EXPECT_EQ(shown, 2);
}

// A main camera at the origin looking along +z, and a canvas laid out in pixels.
struct View {
    // Declared before the pointers because the world creates and owns the objects they refer to.
    testing_support::TestWorld w;
    Camera* camera = nullptr;
    Transform* canvas = nullptr;

    View() {
        GameObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        GameObject& c = w.Create("Markers");
        auto& layout = c.AddComponent<Canvas>();
        // Without scaling, one canvas unit is one pixel, so an anchored position can be compared
        // directly with what Pixel returns.
        layout.ScaleWithScreenSize = false;
        canvas = &c.transform();
    }
    template <class T> T& Widget(const std::string& name) {
        GameObject& o = w.Create(name, canvas);
        // The odd starting position marks a widget nobody has moved: the idle pointer is later
        // expected at exactly 17, 23.
        o.AddComponent<UiRect>().AnchoredPosition = {17.0f, 23.0f};
        return o.AddComponent<T>();
    }
    Transform& Point(const std::string& name, const glm::vec3& at) {
        Transform& t = w.Create(name).transform();
        t.SetPosition(at);
        return t;
    }
    // Gives the expected place through the camera's own projection and drops the depth, which a
    // canvas position has no use for.
    glm::vec2 Pixel(const glm::vec3& world) const {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static glm::vec2 At(Component& c) { return c.GetComponent<UiRect>()->AnchoredPosition; }
};

TEST(WorldToScreen, FollowsItsPointInFrontOfTheCameraBehindItAndOffTheScreen) {
    View v;
    // One point in front, one at the same offset behind the camera, and one far to the right. The
    // expected value is computed for each, so the marker must agree with the camera even behind
    // it.
    for (const glm::vec3 at : {glm::vec3(1, 0.5f, 5), glm::vec3(1, 0.5f, -5), glm::vec3(40, 0, 5)}) {
        auto& marker = v.Widget<WorldToScreen>("Marker");
        marker.ObjectToFollow = &v.Point("Target", at);
        v.w.Step();
        const glm::vec2 want = v.Pixel(at);
        EXPECT_NEAR(View::At(marker).x, want.x, 1e-3f) << at.z;
        EXPECT_NEAR(View::At(marker).y, want.y, 1e-3f) << at.z;
    }
    EXPECT_GT(v.Pixel({40, 0, 5}).x, 1280.0f) << "off the screen, not clamped to its edge";
}

TEST(Tutorial_, SweepsBetweenItsTargetsAtItsSpeedAndStopsWhereItIsWhenFrozen) {
    View v;
    auto& hand = v.Widget<Tutorial_>("Hand");
    hand.multipleTarget = true;
    hand.target_1 = &v.Point("From", {-1, 0, 5});
    hand.target_2 = &v.Point("To", {1, 0, 5});
    hand.offset_t2 = {0, 1, 0};
    // The far end includes the second target's offset: 1, 0, 5 plus 0, 1, 0 gives 1, 1, 5. The
    // first target has no offset set.
    const glm::vec2 a = v.Pixel({-1, 0, 5}), b = v.Pixel({1, 1, 5});

    hand.Lerp_Speed = 0.0f;
    v.w.RunFor(0.5);
    EXPECT_NEAR(glm::distance(View::At(hand), a), 0.0f, 1e-3f) << "speed 0 stays on the first target";

    hand.Lerp_Speed = 1.0f;
    // Puts the sweep back at its first target, so the frame counts below can be turned straight
    // into positions.
    hand.timer = 0.0f;
    v.w.RunFrames(30); // half a sweep
    EXPECT_NEAR(glm::distance(View::At(hand), a + (b - a) * 0.5f), 0.0f, 1.0f);
    v.w.RunFrames(30); // the far end, then back
    EXPECT_NEAR(glm::distance(View::At(hand), b), 0.0f, 1.0f);
    // That makes 105 frames since the reset, or 1.75 s at speed 1. PingPong turns 1.75 into 0.25,
    // so the hand is a quarter of the way from the first target, on its way back.
    v.w.RunFrames(45);
    EXPECT_NEAR(glm::distance(View::At(hand), a + (b - a) * 0.25f), 0.0f, 1.0f);

    hand.MoveStatus(false);
    const glm::vec2 frozen = View::At(hand);
    // Moving the camera changes where both targets appear on screen, so a hand still following
    // them would visibly shift.
    v.camera->transform().SetPosition({0, 2, -3});
    v.w.RunFrames(20);
    EXPECT_EQ(View::At(hand), frozen) << "frozen where it was, though the camera moved";
    // Hiding and showing the object is what sets canMove again; no second MoveStatus call is made.
    hand.gameObject().SetActive(false);
    hand.gameObject().SetActive(true);
    EXPECT_TRUE(hand.canMove) << "showing it again resumes the following";
}

TEST(Tutorial_, OnOneTargetItSitsOnItAndWithNoneItKeepsItsScenePosition) {
    View v;
    auto& pointer = v.Widget<Tutorial_>("Pointer");
    pointer.singleTarget = &v.Point("Bottle", {0.5f, 0, 4});
    pointer.offset_t1 = {0, 0.3f, 0};
    v.w.Step();
    EXPECT_NEAR(glm::distance(View::At(pointer), v.Pixel({0.5f, 0.3f, 4})), 0.0f, 1e-3f);

    auto& idle = v.Widget<Tutorial_>("Idle");
    v.w.RunFrames(5);
    EXPECT_EQ(View::At(idle), glm::vec2(17.0f, 23.0f));
}

TEST(Tutorial_, PingPongRisesFallsAndRepeats) {
    // One full cycle is 2 long: the value rises over the first unit and falls over the second. So
    // 1.5 gives 2 - 1.5 = 0.5, and 2.75 is 0.75 into the next rise.
    struct Case {
        float t, f;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {2.75f, 0.75f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Tutorial_::PingPong(c.t), c.f, 1e-5f) << c.t;
}

} // namespace
