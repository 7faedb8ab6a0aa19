/*
 * Steps a world with one real camera and several virtual ones, then checks where the brain has put
 * the view. The brain picks a virtual camera by priority and activation, and moves its own object
 * there by a cut or a blend. Blend curves are also evaluated directly, without a world. Tests that
 * only care about the choice of camera use a cut, so a single step is enough to see the result.
 */
#include "support/TestWorld.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/CameraSystem.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/camera/ImpulseSource.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Rig {
    TestWorld w;
    CameraBrain* brain;
    Rig() {
        GameObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
    }
    // Creation order matters to callers, because cameras of equal priority are ranked by which was
    // enabled last.
    VirtualCamera& Cam(const std::string& name, int priority, glm::vec3 at) {
        GameObject& go = w.Create(name);
        go.transform().SetPosition(at);
        auto& v = go.AddComponent<VirtualCamera>();
        v.Priority = priority;
        return v;
    }
    // The brain moves the object it sits on, so its own transform is the view.
    glm::vec3 View() const { return brain->transform().Position(); }
};

} // namespace

TEST(CameraBrain, ShowsTheHighestPriorityAndTiesGoToTheLastEnabled) {
    Rig r;
    r.brain->DefaultBlend = {BlendStyle::Cut, 0.0f, {}};
    auto& low = r.Cam("Low", 5, {1, 0, 0});
    auto& high = r.Cam("High", 10, {2, 0, 0});
    r.w.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), &high);
    auto& tie = r.Cam("Tie", 10, {3, 0, 0});
    r.w.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), &tie);
    // The priorities stay equal. Only the order of enabling changes.
    high.SetEnabled(false);
    high.SetEnabled(true);
    r.w.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), &high) << "re-enabled last, so it wins the tie";
    high.gameObject().SetActive(false);
    tie.gameObject().SetActive(false);
    r.w.Step();
    EXPECT_EQ(r.brain->ActiveVirtualCamera(), &low);
    EXPECT_NEAR(r.View().x, 1.0f, 1e-5f) << "a cut moves the view at once";
}

TEST(CameraBrain, BlendsWithTheDefaultBlendAndRestartsFromMidBlend) {
    Rig r;
    r.brain->DefaultBlend = {BlendStyle::Linear, 1.0f, {}};
    r.Cam("A", 10, {0, 0, 0});
    r.w.Step();
    EXPECT_NEAR(r.View().x, 0.0f, 1e-5f) << "the first camera is shown without a blend";
    auto& b = r.Cam("B", 20, {10, 0, 0});
    // Half of a one-second linear blend from 0 to 10 is 5. One frame moves the view by about 0.17,
    // so the tolerance allows for a frame of difference.
    r.w.RunFor(0.5);
    EXPECT_TRUE(r.brain->IsBlending());
    EXPECT_NEAR(r.View().x, 5.0f, 0.25f);
    const float mid = r.View().x;
    b.gameObject().SetActive(false); // back to A while half-way
    r.w.Step();
    // Starting over from either camera would put the view about 5 units away from the recorded
    // point.
    EXPECT_NEAR(r.View().x, mid, 0.6f) << "the new blend starts where the view is";
    // Longer than the one-second blend, so it must be complete.
    r.w.RunFor(1.1);
    EXPECT_FALSE(r.brain->IsBlending());
    EXPECT_NEAR(r.View().x, 0.0f, 1e-4f);
}

TEST(CameraBrain, BlendStylesShapeTheWeight) {
    struct Case {
        BlendStyle style;
        // Weight at a quarter of the blend. With t = 0.25, EaseIn is t squared, EaseOut 1 - 0.75
        // squared, EaseInOut 3t² - 2t³, HardIn t cubed and HardOut 1 - 0.75 cubed. A cut is
        // complete from the start.
        float at25;
    };
    const Case cases[] = {{BlendStyle::Linear, 0.25f},     {BlendStyle::EaseIn, 0.0625f},
                          {BlendStyle::EaseOut, 0.4375f},  {BlendStyle::EaseInOut, 0.15625f},
                          {BlendStyle::HardIn, 0.015625f}, {BlendStyle::HardOut, 0.578125f},
                          {BlendStyle::Cut, 1.0f}};
    for (const Case& c : cases) {
        CameraBlendDefinition d{c.style, 2.0f, {}};
        // Evaluate takes the fraction of the blend, not seconds: the duration of 2 does not change
        // the weight.
        EXPECT_NEAR(d.Evaluate(0.25f), c.at25, 1e-5f) << static_cast<int>(c.style);
        EXPECT_NEAR(d.Evaluate(1.0f), 1.0f, 1e-6f);
    }
    CameraBlendDefinition custom{BlendStyle::Custom, 1.0f, {{0, 0}, {0.5f, 0.9f}, {1, 1}}};
    // Custom keys are joined by straight lines, so halfway to the key (0.5, 0.9) gives 0.45.
    EXPECT_NEAR(custom.Evaluate(0.25f), 0.45f, 1e-5f);
}

TEST(CameraBrain, ManualUpdateMethodOnlyMovesWhenAsked) {
    Rig r;
    r.brain->DefaultBlend = {BlendStyle::Cut, 0.0f, {}};
    r.brain->UpdateMethod = CameraUpdateMethod::ManualUpdate;
    r.Cam("A", 10, {4, 0, 0});
    // An ordinary step must leave the view at the origin although a camera is active.
    r.w.Step();
    EXPECT_NEAR(r.View().x, 0.0f, 1e-6f);
    r.brain->ManualUpdate(1.0f / 60.0f);
    EXPECT_NEAR(r.View().x, 4.0f, 1e-6f);
}

TEST(CameraBrain, FreeLookOrbitsByItsAxesAndImpulsesShake) {
    Rig r;
    r.brain->DefaultBlend = {BlendStyle::Cut, 0.0f, {}};
    GameObject& target = r.w.Create("Target");
    GameObject& go = r.w.Create("FreeLook");
    auto& look = go.AddComponent<FreeLookCamera>();
    look.Follow = &target.transform();
    // Without input names, the axes are driven by the InputValue that the test sets by hand.
    look.XAxis.InputAxisName.clear();
    look.YAxis.InputAxisName.clear();
    look.XAxis.MaxSpeed = 90.0f;
    // The middle of the vertical axis puts the camera on the middle rig, whose radius and height
    // are checked below.
    look.YAxis.Value = 0.5f;
    r.w.Step();
    EXPECT_NEAR(r.View().z, -look.MiddleRig.Radius, 1e-4f) << "angle 0 is behind the target";
    EXPECT_NEAR(r.View().y, look.MiddleRig.Height, 1e-4f);
    look.XAxis.InputValue = 1.0f;
    // Full input at 90 degrees a second turns the orbit a quarter circle in one second, from
    // behind the target at -Z to -X.
    r.w.RunFor(1.0);
    EXPECT_NEAR(look.XAxis.Value, 90.0f, 2.0f);
    EXPECT_NEAR(r.View().x, -look.MiddleRig.Radius, 0.1f);
    // The input is released before the reference view is taken, so that later differences come
    // from the shake and not from the orbit.
    look.XAxis.InputValue = 0.0f;

    const glm::vec3 still = r.View();
    auto& shaker = r.w.Create("Shaker").AddComponent<ImpulseSource>();
    shaker.GenerateImpulse();
    r.w.RunFrames(3);
    EXPECT_GT(glm::distance(r.View(), still), 1e-3f);
    r.w.RunFor(1.0);
    EXPECT_LT(glm::distance(r.View(), still), 1e-4f) << "the shake dies away";
}
