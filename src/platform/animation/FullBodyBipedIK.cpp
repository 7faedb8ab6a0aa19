/*
 * Moves each hand towards its effector by bending the upper and lower arm, then turns the hand
 * itself. Solve handles the arms one after the other through SolveArm, each with its own Arm
 * record that outlives the frame. Within an arm the order is fixed: Begin on the three bones,
 * position, rotation, then End.
 */
#include "platform/animation/FullBodyBipedIK.hpp"

#include <algorithm>

namespace platform {

void HandEffector::Describe(TypeInfo<HandEffector>& t) {
    t.Field("Target", &HandEffector::Target);
    t.Field("Position", &HandEffector::Position);
    t.Field("Rotation", &HandEffector::Rotation);
    t.Field("PositionWeight", &HandEffector::PositionWeight);
    t.Field("RotationWeight", &HandEffector::RotationWeight);
}

void FullBodyBipedIK::Describe(TypeInfo<FullBodyBipedIK>& t) {
    t.Field("Weight", &FullBodyBipedIK::Weight);
    t.Field("LeftHand", &FullBodyBipedIK::LeftHand);
    t.Field("RightHand", &FullBodyBipedIK::RightHand);
}

void FullBodyBipedIK::Solve() {
    using B = HumanBodyBones;
    SolveArm(LeftHand, left, B::LeftUpperArm, B::LeftLowerArm, B::LeftHand);
    SolveArm(RightHand, right, B::RightUpperArm, B::RightLowerArm, B::RightHand);
}

void FullBodyBipedIK::SolveArm(HandEffector& effector, Arm& arm, HumanBodyBones upperBone,
                               HumanBodyBones lowerBone, HumanBodyBones handBone) {
    Transform* upper = Bone(upperBone);
    Transform* lower = Bone(lowerBone);
    Transform* hand = Bone(handBone);
    // One missing bone leaves the whole arm alone, and leaving before Begin keeps Begin and End
    // paired.
    if (!upper || !lower || !hand) return;
    arm.Upper.Begin(*upper);
    arm.Lower.Begin(*lower);
    arm.Hand.Begin(*hand);
    const float overall = std::clamp(Weight, 0.0f, 1.0f);
    // Weights multiply: an overall 0.5 and a position weight of 0.5 carry the hand a quarter of
    // the way.
    const float positionWeight = overall * std::clamp(effector.PositionWeight, 0.0f, 1.0f);
    const float rotationWeight = overall * std::clamp(effector.RotationWeight, 0.0f, 1.0f);
    const Transform* target = effector.Target.Get();
    const glm::vec3 goal = target ? target->Position() : effector.Position;
    const glm::quat goalRotation = target ? target->Rotation() : effector.Rotation;
    if (positionWeight > 0.0f) {
        // The weight moves the goal, not the finished pose, so the hand travels on a straight line
        // from its animated place to the target as the weight rises.
        const glm::vec3 reach = glm::mix(hand->Position(), goal, positionWeight);
        // Elbows bend backwards and out: the figure's own back direction picks the plane.
        const glm::vec3 back = transform().Rotation() * glm::vec3(0, 0, -1);
        SolveTwoBone(*upper, *lower, *hand, reach, back);
    }
    // After the arm solve, because turning the arm bones carries the hand along; the blend starts
    // from the rotation the hand has now.
    if (rotationWeight > 0.0f) hand->SetRotation(glm::slerp(hand->Rotation(), goalRotation, rotationWeight));
    arm.Upper.End(*upper);
    arm.Lower.End(*lower);
    arm.Hand.End(*hand);
}

} // namespace platform
