/*
 * Checks the pose and the root motion that an Animator gives a figure as the world is stepped. The
 * tests write clips and controllers as JSON assets, load a controller by name, step the world and
 * then read bone transforms or the object's own transform. Expected values follow from the keys,
 * the layer weights and the elapsed time at 60 frames a second. Rest positions have to be read
 * before the first step, because stepping poses the bones.
 */
#include "platform/animation/AnimationTestSupport.hpp"

#include <glm/gtc/quaternion.hpp>

namespace animation_test {
namespace {

using namespace platform;

float YawOf(const glm::quat& q) {
    return glm::degrees(glm::yaw(q));
}
// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The inverse of a times b is the rotation that leads from a to b; normalizing it keeps
    // rounding from pushing w out of the range an angle can be computed from.
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

class AnimatorPose : public AnimatorTest {
  protected:
    void SetUp() override {
        WriteAsset("Turn", HipsTurnClip(1.0f, false, 90.0f));
        // The hips key serves the mask test: the arm layer's mask does not list the hips, so this
        // drop must not show. At weight 0.5 an ignored mask would lower them by 0.1.
        WriteAsset("ArmUp", R"({"type": "AnimationClip", "Length": 1, "Loop": true, "RelativePositions": true,
            "Curves": [{"Bone": "LeftUpperArm", "Rotations": [{"Time": 0, "Value": [0, 0, -90]}]},
                       {"Bone": "Hips", "Positions": [{"Time": 0, "Value": [0, -0.2, 0]}]}]})");
        // A single key makes this a constant 30 degree yaw, so a blend with it depends on the fade
        // weight alone.
        WriteAsset("Hold", R"({"type": "AnimationClip", "Length": 1, "Loop": true,
            "Curves": [{"Bone": "Hips", "Rotations": [{"Time": 0, "Value": [0, 30, 0]}]}]})");
        WriteAsset("Layered", R"({"type": "AnimatorController",
            "Layers": [{"Name": "Base", "States": [{"Name": "Turn", "Clip": "Turn"}, {"Name": "Hold", "Clip": "Hold"}]},
                       {"Name": "Arms", "Weight": 0.5, "Mask": ["LeftUpperArm", "LeftLowerArm"],
                        "States": [{"Name": "Up", "Clip": "ArmUp"}]}]})");
        animator = &MakeAnimator(LoadController("Layered"));
        hips = animator->GetBoneTransform(HumanBodyBones::Hips);
        arm = animator->GetBoneTransform(HumanBodyBones::LeftUpperArm);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // pointers unchecked.
        ASSERT_TRUE(hips && arm);
        restHips = hips->LocalPosition();
    }
    Animator* animator = nullptr;
    Transform* hips = nullptr;
    Transform* arm = nullptr;
    glm::vec3 restHips{0.0f};
};

TEST_F(AnimatorPose, Pose_ClipRotationsAreInterpolatedBetweenKeys) {
    w.RunFor(0.25);
    // A quarter of the 1 s turn to 90 degrees is 22.5. One frame is worth 1.5 degrees, so the
    // tolerance also catches a clip running one frame off.
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 22.5f, 0.2f);
    w.RunFor(0.5);
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 67.5f, 0.2f);
    // This makes 1.75 s in total, past the end of the 1 s clip; if it wrapped, the yaw would read
    // 67.5 again.
    w.RunFor(1.0);
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 90.0f, 0.01f) << "a finished clip holds its last key";
}

TEST_F(AnimatorPose, Pose_LayerWeightAndMaskLimitWhatAnUpperLayerMoves) {
    w.Step();
    EXPECT_NEAR(AngleBetween(arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 45.0f, 0.01f)
        << "half of 90 degrees";
    EXPECT_NEAR(glm::length(hips->LocalPosition() - restHips), 0.0f, 1e-6f)
        << "the mask keeps the hips out of the arm layer";
    animator->SetLayerWeight(1, 1.0f);
    w.Step();
    EXPECT_NEAR(AngleBetween(arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 90.0f, 0.01f);
    animator->SetLayerWeight(1, 0.0f);
    w.Step();
    EXPECT_NEAR(AngleBetween(arm->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 0.01f);
}

TEST_F(AnimatorPose, Pose_CrossFadeBlendsTheTwoStates) {
    w.RunFor(2.0); // Turn holds 90 degrees
    animator->CrossFadeInFixedTime("Hold", 1.0f);
    w.RunFor(0.5);
    // Halfway through the fade the yaw is midway between 90 and 30. One frame of this fade is
    // worth 1 degree.
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 60.0f, 0.5f);
    w.RunFor(0.6);
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 30.0f, 0.01f);
}

TEST_F(AnimatorPose, Rebind_PutsTheRestPoseBackAndRestartsTheDefaultStates) {
    w.RunFor(0.5);
    animator->Play("Hold");
    w.Step();
    animator->Rebind();
    // Checked before the next step, because Rebind itself has to restore the rest rotation, not
    // the update after it.
    EXPECT_NEAR(AngleBetween(hips->LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-4f);
    w.Step();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Turn"));
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.05);
}

TEST_F(AnimatorTest, Pose_RelativePositionsFollowTheFigureAndAUpperLayerBlendsThem) {
    WriteAsset("Lower", R"({"type": "AnimationClip", "Length": 1, "RelativePositions": true,
        "Curves": [{"Bone": "Hips", "Positions": [{"Time": 0, "Value": [0, -0.2, 0]}]}]})");
    WriteAsset("Crouch", R"({"type": "AnimatorController",
        "Layers": [{"Name": "Base", "States": [{"Name": "Stand"}]},
                   {"Name": "Low", "Weight": 0.5, "States": [{"Name": "Down", "Clip": "Lower"}]}]})");
    GameObject& baby = w.Create("Baby");
    HumanoidFigure::Build(baby, FigureProportions::ChildScale());
    Animator& a = baby.AddComponent<Animator>();
    a.Controller = LoadController("Crouch");
    Transform* hips = a.GetBoneTransform(HumanBodyBones::Hips);
    const glm::vec3 rest = hips->LocalPosition();
    w.Step();
    // Stand has no clip, so the base layer leaves the hips at rest and the upper layer adds half
    // of -0.2. Read as an absolute position, the key would pull them towards -0.2 itself.
    EXPECT_NEAR(hips->LocalPosition().y, rest.y - 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, RootMotion_MovesTheObjectOnlyWhenApplied) {
    WriteAsset("Stride", R"({"type": "AnimationClip", "Length": 1, "Loop": true,
        "RootMotion": {"Positions": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [0, 0, 1.5]}]}})");
    WriteAsset("Walker", R"({"type": "AnimatorController", "Layers": [{"Name": "Base",
        "States": [{"Name": "Walk", "Clip": "Stride"}]}]})");
    Animator& a = MakeAnimator(LoadController("Walker"));
    Transform& t = a.transform();
    t.SetEulerAngles({0, 90, 0}); // facing +X
    w.RunFor(1.0);
    EXPECT_NEAR(glm::length(t.Position()), 0.0f, 1e-6f);
    // The motion is reported even while it is not applied: 1.5 units per second is 0.025 per
    // frame, along +X because of the 90 degree yaw.
    EXPECT_NEAR(a.DeltaPosition().x, 1.5f / 60.0f, 1e-4f);
    a.ApplyRootMotion = true;
    w.RunFor(2.5); // across two loop wraps
    // 2.5 s at 1.5 units per second is 3.75. A delta taken as plain new minus old key would jump
    // back by 1.5 at a wrap and spoil this sum.
    EXPECT_NEAR(t.Position().x, 3.75f, 1e-3f);
    EXPECT_NEAR(t.Position().z, 0.0f, 1e-3f);
}

// Locomotion keeps root motion off and turns the character itself; a state behaviour that
// steers in the move callback must still run then.
TEST_F(AnimatorTest, RootMotion_MoveCallbackRunsEveryFrameWhetherOrNotTheAnimatorMovesTheBody) {
    WriteAsset("Stride", R"({"type": "AnimationClip", "Length": 1, "Loop": true,
        "RootMotion": {"Positions": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 1, "Value": [0, 0, 1.5]}]}})");
    WriteAsset("Steered", R"({"type": "AnimatorController", "Layers": [{"Name": "Base", "States": [
        {"Name": "Walk", "Clip": "Stride", "Behaviours": [{"type": "AnimationTest::TurningBehaviour"}]}]}]})");
    Animator& a = MakeAnimator(LoadController("Steered"));
    Transform& t = a.transform();
    // The accumulator is static and could still hold motion from an earlier test, so it is cleared
    // first.
    TurningBehaviour::OfferedMotion() = glm::vec3(0.0f);
    w.RunFrames(30);
    EXPECT_NEAR(t.EulerAngles().y, 30.0f, 1e-3f) << "one turn per animated frame with root motion off";
    EXPECT_NEAR(glm::length(t.Position()), 0.0f, 1e-6f) << "the animator leaves the body where it is";
    // 30 frames of 0.025 add up to about 0.75, a little less because the body turns meanwhile, so
    // 0.5 is a loose lower bound.
    EXPECT_GT(glm::length(TurningBehaviour::OfferedMotion()), 0.5f)
        << "the callback sees the frame's root motion";
    a.ApplyRootMotion = true;
    w.RunFrames(30);
    EXPECT_NEAR(t.EulerAngles().y, 60.0f, 1e-3f);
    EXPECT_GT(glm::length(t.Position()), 0.5f) << "with root motion on, the animator moves the body too";
    a.SetEnabled(false);
    w.RunFrames(10);
    EXPECT_NEAR(t.EulerAngles().y, 60.0f, 1e-3f) << "no callback without animation";
}

TEST_F(AnimatorTest, BlendTree2D_PicksTheClipAtEachCornerOfTheLocomotionLayout) {
    struct Corner {
        const char* Clip;
        float Turn, Forward, Yaw;
    };
    // Each clip holds its own constant yaw, so the yaw of the hips tells which clip has the
    // weight. Positions are written as Turn, Forward, matching Parameter and ParameterY.
    const Corner corners[] = {{"Idle", 0, 0, 0},      {"Walk", 0, 0.5f, 10}, {"Run", 0, 1, 20},
                              {"Back", 0, -0.5f, 30}, {"Left", -1, 0, 40},   {"Right", 1, 0, 50}};
    std::string children;
    for (const Corner& c : corners) {
        WriteAsset(
            c.Clip,
            std::string(R"({"type": "AnimationClip", "Length": 1, "Loop": true, "Curves": [{"Bone": "Hips",
            "Rotations": [{"Time": 0, "Value": [0, )") +
                std::to_string(c.Yaw) + ", 0]}]}]}");
        children += std::string(children.empty() ? "" : ", ") + R"({"Clip": ")" + c.Clip +
                    R"(", "Position": [)" + std::to_string(c.Turn) + ", " + std::to_string(c.Forward) + "]}";
    }
    WriteAsset("Locomotion", R"({"type": "AnimatorController",
        "Parameters": [{"Name": "Forward", "Type": "Float"}, {"Name": "Turn", "Type": "Float"}],
        "Layers": [{"Name": "Base", "States": [{"Name": "Grounded", "BlendTree": {"Type": "FreeformCartesian2D",
            "Parameter": "Turn", "ParameterY": "Forward", "Children": [)" +
                                 children + "]}}]}]}");
    Animator& a = MakeAnimator(LoadController("Locomotion"));
    Transform* hips = a.GetBoneTransform(HumanBodyBones::Hips);
    for (const Corner& c : corners) {
        a.SetFloat("Turn", c.Turn);
        a.SetFloat("Forward", c.Forward);
        w.Step();
        EXPECT_NEAR(YawOf(hips->LocalRotation()), c.Yaw, 0.01f) << c.Clip;
    }
    a.SetFloat("Turn", 0.0f);
    a.SetFloat("Forward", 0.25f);
    w.Step();
    // Idle at 0 and Walk at 0.5 share the weight equally here, so yaws of 0 and 10 give 5.
    EXPECT_NEAR(YawOf(hips->LocalRotation()), 5.0f, 0.05f) << "halfway between idle and walk";
}

} // namespace
} // namespace animation_test
