/*
 * Turns the head bone part or all of the way towards a target, on top of the pose that Begin
 * settles on.
 */
#include "platform/animation/LookAtIK.hpp"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

void LookAtIK::Describe(TypeInfo<LookAtIK>& t) {
    t.Field("Target", &LookAtIK::Target);
    t.Field("Weight", &LookAtIK::Weight);
    t.Field("MaxAngle", &LookAtIK::MaxAngle);
}

void LookAtIK::Solve() {
    Transform* bone = Bone(HumanBodyBones::Head);
    if (!bone) return;
    head.Begin(*bone);
    const float weight = std::clamp(Weight, 0.0f, 1.0f);
    if (Transform* target = Target.Get(); target && weight > 0.0f) {
        const glm::vec3 forward = bone->Rotation() * glm::vec3(0, 0, 1);
        const glm::vec3 toTarget = target->Position() - bone->Position();
        if (glm::length(toTarget) > 1e-4f) {
            const glm::quat full = glm::rotation(forward, glm::normalize(toTarget));
            const float angle = glm::angle(full);
            // The limit comes before the weight: a target 120 degrees off, with MaxAngle 75 and
            // Weight 0.5, gives 37.5 degrees.
            const float allowed = std::min(angle, glm::radians(std::max(MaxAngle, 0.0f))) * weight;
            // A rotation this close to none has no dependable axis to turn about.
            if (angle > 1e-5f) {
                const glm::quat turn = glm::angleAxis(allowed, glm::axis(full));
                bone->SetRotation(turn * bone->Rotation());
            }
        }
    }
    // Also reached with no target or zero weight, so the record matches the pose left on the bone.
    head.End(*bone);
}

} // namespace platform
