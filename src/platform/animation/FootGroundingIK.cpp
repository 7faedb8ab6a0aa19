/*
 * Turns each foot so that its up axis leans towards the normal of the ground below it, working
 * from the pose the foot has when the solver runs. The two feet are independent: a missing bone or
 * a ray without a hit skips that foot only.
 */
#include "platform/animation/FootGroundingIK.hpp"

#include "platform/object/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/reflect/TypeInfo.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void FootGroundingIK::Describe(TypeInfo<FootGroundingIK>& t) {
    t.Field("Weight", &FootGroundingIK::Weight);
    t.Field("Reach", &FootGroundingIK::Reach);
    t.Field("MaxTilt", &FootGroundingIK::MaxTilt);
}

void FootGroundingIK::Solve() {
    ++SolvedFrames;
    if (Weight <= 0.0f) return;
    for (HumanBodyBones b : {HumanBodyBones::LeftFoot, HumanBodyBones::RightFoot}) {
        Transform* foot = Bone(b);
        if (!foot) continue;
        RaycastHit hit;
        const glm::vec3 from = foot->Position() + glm::vec3(0, Reach, 0);
        // The ray starts Reach above the foot and runs twice that far, so ground slightly above
        // the foot is found too: at height 1 with Reach 0.5 it covers 1.5 down to 0.5.
        if (!Physics::Raycast(from, glm::vec3(0, -1, 0), hit, Reach * 2.0f)) continue;
        const glm::vec3 up = foot->Up();
        const float cosAngle = std::clamp(glm::dot(up, hit.Normal), -1.0f, 1.0f);
        const float angle = std::acos(cosAngle);
        if (angle < 1e-3f) continue;
        const glm::vec3 axis = glm::cross(up, hit.Normal);
        // Opposite directions have no cross product to turn about, and normalising a zero axis
        // would put NaN into the rotation.
        if (glm::length(axis) < 1e-6f) continue;
        // The tilt limit applies before the weight: a 40 degree slope with MaxTilt 30 and Weight
        // 0.5 turns the foot by 15.
        const float turn = std::min(angle, glm::radians(MaxTilt)) * std::clamp(Weight, 0.0f, 1.0f);
        foot->SetRotation(glm::angleAxis(turn, glm::normalize(axis)) * foot->Rotation());
    }
}

} // namespace platform
