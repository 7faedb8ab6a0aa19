/*
 * Poses a generated humanoid with the inverse-kinematics solvers and measures where its bones end
 * up. The two-bone solver is called directly and changes the bones at once, while the full-body
 * and look-at components are configured through their fields and take effect when the world steps.
 * The fixture gives each test a fresh figure and target. Expected positions are worked out from
 * the pose before solving, so those must be recorded first.
 */
#include "platform/animation/AnimationTestSupport.hpp"

#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/animation/TwoBoneIK.hpp"

namespace animation_test {
namespace {

using namespace platform;

class InverseKinematics : public AnimatorTest {
  protected:
    void SetUp() override {
        HumanoidFigure::Build(figure, FigureProportions::Adult());
        target.transform().SetPosition({0.25f, 1.1f, 0.35f}); // in front of the chest, right side
    }
    // The path is given below Hips and must name an existing bone, because the result of Find is
    // dereferenced directly.
    Transform& Bone(const char* name) { return *figure.transform().Find(std::string("Hips/") + name); }
    GameObject& figure = w.Create("Mother");
    GameObject& target = w.Create("Cup");
};

TEST_F(InverseKinematics, TwoBone_ReachesAReachableTargetAndStretchesTowardsOneOutOfReach) {
    Transform& upper = Bone("Spine/Chest/UpperChest/RightShoulder/RightUpperArm");
    Transform& lower = *upper.Find("RightLowerArm");
    Transform& hand = *lower.Find("RightHand");
    // Both lengths are taken before solving, as the reference for the pose afterwards.
    const float upperLength = glm::length(lower.Position() - upper.Position());
    const float lowerLength = glm::length(hand.Position() - lower.Position());
    SolveTwoBone(upper, lower, hand, target.transform().Position(), {0, 0, -1});
    EXPECT_NEAR(glm::length(hand.Position() - target.transform().Position()), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(lower.Position() - upper.Position()), upperLength, 1e-4f)
        << "bones keep their lengths";
    EXPECT_LT(lower.Position().z, hand.Position().z) << "the elbow stays behind the hand";

    // The offset is about 2.24 units long (the root of 4 + 1), far beyond an adult arm. The hand
    // can then only lie on the line to the target at full arm length, which the length and dot
    // product check.
    const glm::vec3 far = upper.Position() + glm::vec3(2.0f, 0.0f, 1.0f);
    SolveTwoBone(upper, lower, hand, far, {0, 0, -1});
    const glm::vec3 toHand = hand.Position() - upper.Position();
    EXPECT_NEAR(glm::length(toHand), upperLength + lowerLength, 2e-3f);
    EXPECT_NEAR(glm::dot(glm::normalize(toHand), glm::normalize(far - upper.Position())), 1.0f, 1e-4f);
}

TEST_F(InverseKinematics, FullBodyBipedIK_WeightsBlendTheHandTowardsItsTarget) {
    FullBodyBipedIK& ik = figure.AddComponent<FullBodyBipedIK>();
    Transform& hand = Bone("Spine/Chest/UpperChest/RightShoulder/RightUpperArm/RightLowerArm/RightHand");
    // This is a copy, so it keeps the unsolved position while the hand moves.
    const glm::vec3 rest = hand.Position();
    const glm::vec3 goal = target.transform().Position();
    ik.RightHand.Target = &target.transform();
    ik.RightHand.PositionWeight = 1.0f;
    ik.Weight = 0.0f;
    w.Step();
    EXPECT_NEAR(glm::length(hand.Position() - rest), 0.0f, 1e-5f) << "an overall weight of 0 leaves the pose";
    ik.Weight = 1.0f;
    w.Step();
    EXPECT_NEAR(glm::length(hand.Position() - goal), 0.0f, 1e-3f);
    ik.Weight = 0.5f;
    // The step above left the hand at the goal. A solve that blended from the previous result
    // would stay there, so reaching the midpoint shows that every frame blends from the rest pose.
    for (int i = 0; i < 10; ++i)
        w.Step();
    EXPECT_NEAR(glm::length(hand.Position() - glm::mix(rest, goal, 0.5f)), 0.0f, 1e-3f)
        << "an unanimated arm does not creep frame after frame";
    ik.Weight = 0.0f;
    w.Step();
    EXPECT_NEAR(glm::length(hand.Position() - rest), 0.0f, 1e-4f);
}

TEST_F(InverseKinematics, LookAtIK_TurnsTheHeadByWeightWithinItsLimit) {
    LookAtIK& look = figure.AddComponent<LookAtIK>();
    Transform& head = Bone("Spine/Chest/UpperChest/Neck/Head");
    // Measures from the current head pose on each call. Rounding can push the dot product of two
    // unit vectors slightly past 1, where acos gives NaN, hence the clamp.
    auto angleToTarget = [&] {
        const glm::vec3 to = glm::normalize(target.transform().Position() - head.Position());
        return glm::degrees(std::acos(std::clamp(glm::dot(head.Forward(), to), -1.0f, 1.0f)));
    };
    target.transform().SetPosition(head.Position() + glm::vec3(1.0f, 0.0f, 1.0f)); // 45 degrees right
    look.Target = &target.transform();
    look.Weight = 1.0f;
    w.Step();
    EXPECT_NEAR(angleToTarget(), 0.0f, 0.05f);
    look.Weight = 0.5f;
    // Half of 45 degrees leaves 22.5. If the turn accumulated over the five frames, only about 1.4
    // would remain.
    w.RunFrames(5);
    EXPECT_NEAR(angleToTarget(), 22.5f, 0.05f);
    look.Weight = 1.0f;
    // The full turn of 45 degrees is cut to 30, which leaves 15.
    look.MaxAngle = 30.0f;
    w.Step();
    EXPECT_NEAR(angleToTarget(), 15.0f, 0.05f);
    look.Target = nullptr;
    w.Step();
    EXPECT_NEAR(glm::degrees(glm::angle(head.LocalRotation())), 0.0f, 1e-3f);
}

} // namespace
} // namespace animation_test
