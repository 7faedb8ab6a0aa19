/*
 * Tests the animator's named parameters: defaults, reading back, warnings for wrong names or
 * types, damped changes and use with no controller at all. The fixture loads one controller
 * holding a parameter of each type, and the cases make animators from it. Apart from the last
 * case, these tests never step the world: setting a parameter takes effect at once, and damping
 * advances by the time passed in the call.
 */
#include "platform/animation/AnimationTestSupport.hpp"

#include <cmath>

namespace animation_test {
namespace {

using namespace platform;

class AnimatorParametersTest : public AnimatorTest {
  protected:
    void SetUp() override {
        // A clip with a turn of 0 degrees gives the state something valid to play without moving
        // the figure.
        WriteAsset("Still", HipsTurnClip(1.0f, true, 0.0f));
        // All defaults but the trigger's differ from zero or false, so a default that was not
        // applied shows up at once.
        WriteAsset("Params", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Forward", "Type": "Float", "Default": 0.25},
                           {"Name": "Count", "Type": "Int", "Default": 3},
                           {"Name": "OnGround", "Type": "Bool", "Default": true},
                           {"Name": "Jump", "Type": "Trigger"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "Idle", "Clip": "Still"}]}]})");
        controller = LoadController("Params");
    }
    AssetRef<AnimatorController> controller;
};

TEST_F(AnimatorParametersTest, Animator_ParametersStartAtTheirDefaultsAndReadBackWhatWasSet) {
    Animator& a = MakeAnimator(controller);
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f);
    EXPECT_EQ(a.GetInteger("Count"), 3);
    EXPECT_TRUE(a.GetBool("OnGround"));
    // Triggers are read through `GetBool`: false until set, then true until reset. No step runs in
    // between, so nothing has had a chance to consume it.
    EXPECT_FALSE(a.GetBool("Jump"));
    a.SetFloat("Forward", 0.8f);
    a.SetInteger("Count", -2);
    a.SetBool("OnGround", false);
    a.SetTrigger("Jump");
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.8f);
    EXPECT_EQ(a.GetInteger("Count"), -2);
    EXPECT_FALSE(a.GetBool("OnGround"));
    EXPECT_TRUE(a.GetBool("Jump"));
    a.ResetTrigger("Jump");
    EXPECT_FALSE(a.GetBool("Jump"));
    EXPECT_TRUE(a.HasParameter("Count"));
    // Parameter names are case-sensitive, so "count" is not "Count".
    EXPECT_FALSE(a.HasParameter("count"));
}

TEST_F(AnimatorParametersTest, Animator_UnknownOrMistypedParameterWarnsOnceAndChangesNothing) {
    Animator& a = MakeAnimator(controller);
    // Three rounds of the same two mistakes must give one warning for each mistake, not one per
    // call; a bad name used every frame would otherwise flood the log.
    for (int i = 0; i < 3; ++i) {
        a.SetFloat("Fowrard", 1.0f);
        a.SetBool("Forward", true);
    }
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.25f);
    EXPECT_EQ(w.Log().Count("ANIMATION: 'Figure': parameter 'Fowrard' does not exist"), 1u);
    EXPECT_EQ(w.Log().Count("ANIMATION: 'Figure': SetBool: parameter 'Forward' is a Float"), 1u);
}

// The damped step is exponential in time, so it must not care how the time is cut up.
TEST_F(AnimatorParametersTest, Animator_DampedSetFloatConvergesTheSameAtAnyFrameRate) {
    // The animators share the controller asset but hold their own parameter values, so the three
    // runs do not disturb one another.
    Animator& at60 = MakeAnimator(controller, "At60");
    Animator& at30 = MakeAnimator(controller, "At30");
    Animator& uneven = MakeAnimator(controller, "Uneven");
    const float damp = 0.3f;
    for (int frame = 0; frame < 60; ++frame)
        at60.SetFloat("Forward", 1.0f, damp, 1.0f / 60.0f);
    for (int frame = 0; frame < 30; ++frame)
        at30.SetFloat("Forward", 1.0f, damp, 1.0f / 30.0f);
    // The uneven steps add up to 1 s (0.5 + 0.01 + 0.09 + 0.4), the same total as 60 and 30 even
    // frames.
    for (float dt : {0.5f, 0.01f, 0.09f, 0.4f})
        uneven.SetFloat("Forward", 1.0f, damp, dt);
    // The gap to the target starts at 1 - 0.25 = 0.75 and shrinks by exp(-3 t / damp). After 1 s
    // with damp 0.3 the factor is exp(-10), about 0.000045, leaving about 0.999966. The tolerance
    // of 0.00001 is tight enough to tell this from a plain jump to 1.
    const float expected = 1.0f - 0.75f * std::exp(-3.0f * 1.0f / damp);
    EXPECT_NEAR(at60.GetFloat("Forward"), expected, 1e-5f);
    EXPECT_NEAR(at30.GetFloat("Forward"), expected, 1e-5f);
    EXPECT_NEAR(uneven.GetFloat("Forward"), expected, 1e-5f);
}

TEST_F(AnimatorParametersTest, Animator_DampedSetFloatCoversNinetyFivePercentInTheDampTime) {
    Animator& a = MakeAnimator(controller);
    a.SetFloat("Forward", 0.0f);
    // 30 frames of 1/60 s make 0.5 s, exactly the damping time, so the value covers 1 - exp(-3),
    // about 95 percent of the way from 0 to 2, and ends near 1.90.
    for (int frame = 0; frame < 30; ++frame)
        a.SetFloat("Forward", 2.0f, 0.5f, 1.0f / 60.0f);
    EXPECT_NEAR(a.GetFloat("Forward"), 2.0f * (1.0f - std::exp(-3.0f)), 1e-4f);
    // With a damping time of zero the exponent would divide by zero, so this case needs its own
    // answer: take the target directly.
    a.SetFloat("Forward", 0.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(a.GetFloat("Forward"), 0.0f) << "no damping time sets the value at once";
}

TEST_F(AnimatorParametersTest, Animator_WithoutControllerEverythingIsHarmless) {
    GameObject& go = w.Create("Bare");
    HumanoidFigure::Build(go, FigureProportions::Adult());
    Animator& a = go.AddComponent<Animator>();
    Transform* hips = a.GetBoneTransform(HumanBodyBones::Hips);
    ASSERT_NE(hips, nullptr);
    // Kept to show later that the pose was left alone. The comparison is exact, because an
    // animator with no controller should not write to the bones at all.
    const glm::quat before = hips->LocalRotation();
    a.SetBool("OnGround", true);
    a.SetFloat("Forward", 1.0f, 0.2f, 0.016f);
    a.SetTrigger("Jump");
    a.Play("Idle");
    a.CrossFade("Idle", 0.2f);
    a.CrossFadeInFixedTime("Idle", 0.2f);
    a.SetLayerWeight(1, 0.5f);
    w.RunFor(0.5);
    // Values set without a controller are not kept: reads give false and zero, and the log stays
    // empty instead of warning about unknown names.
    EXPECT_FALSE(a.GetBool("OnGround"));
    EXPECT_EQ(a.GetFloat("Forward"), 0.0f);
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a.IsInTransition(0));
    EXPECT_EQ(a.LayerCount(), 0);
    EXPECT_EQ(hips->LocalRotation(), before);
    EXPECT_TRUE(w.Log().Entries().empty());

    // Given a controller later, it starts playing.
    a.Controller = controller;
    // A single step is enough to take up the new controller and enter its first state.
    w.Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

} // namespace
} // namespace animation_test
