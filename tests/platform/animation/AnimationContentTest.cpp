// The committed clips and controllers, played on the figures they were made for.

#include "platform/animation/AnimationTestSupport.hpp"

#include "platform/animation/AnimationClip.hpp"

#include <algorithm>

namespace animation_test {
namespace {

using namespace platform;

// Runs on the project's real content folder instead of files written by the test, so editing a
// clip or controller there can change these results.
class AnimationContent : public ::testing::Test {
  protected:
    testing_support::TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};

    // Turns load errors into test failures but still returns the result, so a caller that goes on
    // to use the asset must check it for null.
    template <class T> AssetRef<T> Load(const std::string& name) {
        LoadContext ctx;
        auto asset = w.Engine().Assets().Load<T>(name, ctx);
        for (const std::string& e : ctx.Errors())
            ADD_FAILURE() << e;
        return asset;
    }
    // The skeleton is built before the animator is added, and the object takes the controller's
    // name. Nothing has played yet when this returns; the case has to step the world first.
    Animator& Figure(const std::string& controller, const FigureProportions& p) {
        GameObject& go = w.Create(controller);
        HumanoidFigure::Build(go, p);
        Animator& a = go.AddComponent<Animator>();
        a.Controller = Load<AnimatorController>(controller);
        return a;
    }
    // World height of the lowest of four foot bones. It measures bone positions, not the sole, so
    // a figure standing properly reads a little above zero.
    float Lowest(Animator& a) {
        float y = 1e9f;
        for (auto b : {HumanBodyBones::LeftToes, HumanBodyBones::RightToes, HumanBodyBones::LeftFoot,
                       HumanBodyBones::RightFoot})
            y = std::min(y, a.GetBoneTransform(b)->Position().y);
        return y;
    }
};

TEST_F(AnimationContent, Clips_LoopingClipsEndWhereTheyStart) {
    for (const std::string& name : w.Engine().Assets().List("assets")) {
        if (name.find('_') == std::string::npos) continue; // the clips are named Figure_Motion
        auto clip = Load<AnimationClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        if (!clip->Loop) continue;
        // A looping clip jumps from its last pose to its first, so a difference between the two
        // would show as a jerk at each wrap. A curve that cannot be sampled for rotation is passed
        // over.
        for (const BoneCurve& curve : clip->Curves) {
            glm::quat a, b;
            if (clip->SampleRotation(curve.Bone, 0.0f, a) &&
                clip->SampleRotation(curve.Bone, clip->Length, b)) {
                // `inverse(a) * b` is the turn that leads from the first pose to the last; its
                // angle is the size of the jump, whichever way the bone faces.
                EXPECT_LT(glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))), 0.5f)
                    << name << " " << BoneName(curve.Bone);
            }
        }
    }
}

TEST_F(AnimationContent, MotherAnimator_PlaysLocomotionCrouchAndAirborneWithFeetOnTheGround) {
    Animator& a = Figure("MotherAnimator", FigureProportions::Adult());
    // Comes to 0.066, which makes the limits below about -0.030 (0.0198 - 0.05) and 0.116 (0.066 +
    // 0.05) for the lowest foot bone.
    const float ankle = 0.04f * 1.65f;
    struct Step {
        const char* Expect;
        float Forward, Turn;
        bool Crouch, OnGround, Action;
    };
    // One animator goes through all the rows in order, so each row also tests the change from the
    // row before, such as standing up to crouching.
    for (const Step& s :
         {Step{"Grounded", 0, 0, false, true, false}, Step{"Grounded", 0.5f, 0, false, true, true},
          Step{"Grounded", 1, 0, false, true, false}, Step{"Grounded", -0.5f, 0.5f, false, true, false},
          Step{"Crouching", 0, 0, true, true, false}, Step{"Crouching", 0.5f, 0, true, true, true}}) {
        a.SetFloat("Forward", s.Forward);
        a.SetFloat("Turn", s.Turn);
        a.SetBool("Crouch", s.Crouch);
        a.SetBool("OnGround", s.OnGround);
        a.SetBool("Action", s.Action);
        // Half a second lets the blend from the previous row finish. Measuring earlier would judge
        // a mixture of two poses.
        w.RunFor(0.5);
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 60; ++i) {
            w.Step();
            // Keeps the minimum over 60 steps, so a single frame with a foot too deep is enough to
            // fail the row.
            lowest = std::min(lowest, Lowest(a));
            highest = std::max(highest, Lowest(a));
        }
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(s.Expect)) << s.Expect;
        EXPECT_GT(lowest, ankle * 0.3f - 0.05f)
            << s.Expect << " " << s.Forward << ": a foot sinks into the floor";
        EXPECT_LT(lowest, ankle + 0.05f) << s.Expect << " " << s.Forward << ": both feet leave the floor";
        // Carrying lives on the second layer and must follow `Action` alone, whatever the base
        // layer is doing: it is checked on and off, both standing and crouching.
        EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).IsName("Carry"), s.Action);
    }
    a.SetBool("Crouch", false);
    a.SetBool("OnGround", false);
    // The wait is short because Airborne is a passing state: 0.2 s after leaving the ground it is
    // current, and a second later Falling has replaced it.
    w.RunFor(0.2);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Airborne"));
    w.RunFor(1.0);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Falling"));
    a.SetBool("OnGround", true);
    w.RunFor(0.3);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Grounded"));
    // The animator warns about unknown or mistyped parameters, so an empty log also shows that the
    // names set above exist in the controller.
    EXPECT_TRUE(w.Log().Entries().empty());
}

TEST_F(AnimationContent, BabyAnimator_PlaysEveryActionAndReturnsWhenActionEnds) {
    Animator& a = Figure("BabyAnimator", FigureProportions::ChildScale());
    w.Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("None"));
    const Transform* head = a.GetBoneTransform(HumanBodyBones::Head);
    const Transform* hips = a.GetBoneTransform(HumanBodyBones::Hips);
    for (const char* state : {"Cry", "Clap", "ToyJoy", "sleep", "baby_sit"}) {
        // `Action` goes up before the cross-fade because its being false is what sends the figure
        // back to None, as the end of the loop checks.
        a.SetBool("Action", true);
        a.CrossFade(state, 0.2f);
        // Far longer than the 0.2 s fade, so the pose checks below see the action itself and not a
        // blend with None.
        w.RunFor(1.5);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
        if (std::string(state) == "sleep") {
            EXPECT_LT(head->Position().y, 0.2f) << "asleep on its back";
            // A low head could also belong to a crouch or a bow; having head and hips at nearly
            // the same height shows that the body lies flat.
            EXPECT_LT(std::abs(head->Position().y - hips->Position().y), 0.1f);
        }
        if (std::string(state) == "baby_sit") {
            EXPECT_LT(hips->Position().y, 0.12f) << "sitting on the floor";
        }
        a.SetBool("Action", false);
        w.RunFor(0.7);
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("None")) << "after " << state;
    }
    EXPECT_TRUE(w.Log().Entries().empty());
}

} // namespace
} // namespace animation_test

namespace animation_test {
namespace {

// Falling and being knocked down, the arms never stand straight out to the sides: each hand
// stays well inside the reach of an arm held level (how a figure in its rest pose would read
// if a clip forgot its arms).
TEST_F(AnimationContent, Falls_AreNotATPose) {
    // Each row pairs a controller with the proportions of its figure, because the allowed reach is
    // worked out from those proportions.
    struct Fall {
        const char* Controller;
        const char* State;
        FigureProportions Build;
    } falls[] = {{"MotherAnimator", "Falling", FigureProportions::Adult()},
                 {"KnockedOutAnimator", "Down", FigureProportions::Elder()}};
    for (const Fall& f : falls) {
        Animator& a = Figure(f.Controller, f.Build);
        a.Play(f.State);
        // Set before the first step, so that Falling does not give way to a grounded state while
        // the arms are being measured.
        if (std::string(f.State) == "Falling") a.SetBool("OnGround", false);
        const FigureProportions& p = f.Build;
        // Sideways distance from the chest to a hand on a level arm: half the shoulder width plus
        // both arm parts, all fractions of the height. With a shoulder width of 0.2, arm parts of
        // 0.16 and 0.14 and a height of 1.5, that is 0.15 + 0.45 = 0.6, and a hand must stay
        // within 0.45.
        const float level =
            0.5f * p.ShoulderWidth * p.Height + (p.UpperArmLength + p.ForearmLength) * p.Height;
        for (int i = 0; i < 90; ++i) {
            w.Step();
            const glm::vec3 chest = a.GetBoneTransform(HumanBodyBones::UpperChest)->Position();
            const glm::vec3 right = a.GetBoneTransform(HumanBodyBones::UpperChest)->Right();
            for (auto hand : {HumanBodyBones::LeftHand, HumanBodyBones::RightHand}) {
                // Projecting onto the chest's right axis keeps the sideways part alone, so an arm
                // reaching up or forward does not count as spread. The axis turns with the body,
                // so the measure also holds for a figure lying down.
                const float out = std::abs(glm::dot(a.GetBoneTransform(hand)->Position() - chest, right));
                ASSERT_LT(out, 0.75f * level) << f.State << ": arms spread level at frame " << i;
            }
        }
        // Without this the arm checks could pass on some other state the figure had slipped into.
        EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName(f.State)) << f.State;
    }
}

} // namespace
} // namespace animation_test
