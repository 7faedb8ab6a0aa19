/*
 * Walks two bone hierarchies side by side, matching children by name, and blends local rotations
 * from the pose into the hand. The hand bone itself and all positions keep their values, so the
 * arm's placement and the finger lengths survive.
 */
#include "platform/animation/HandPoser.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace platform {

void HandPoser::Describe(TypeInfo<HandPoser>& t) {
    t.Field("PoseRoot", &HandPoser::PoseRoot);
    t.Field("Weight", &HandPoser::Weight);
}

namespace {

void CopyPose(Transform& hand, const Transform& pose, float weight) {
    for (Transform* child : hand.Children()) {
        const Transform* posed = nullptr;
        for (Transform* p : pose.Children())
            if (p->gameObject().Name() == child->gameObject().Name()) {
                posed = p;
                break;
            }
        // A child without a counterpart is left with its whole subtree, even if deeper names would
        // match.
        if (!posed) continue;
        child->SetLocalRotation(glm::slerp(child->LocalRotation(), posed->LocalRotation(), weight));
        CopyPose(*child, *posed, weight);
    }
}

} // namespace

void HandPoser::Solve() {
    const float weight = std::clamp(Weight, 0.0f, 1.0f);
    if (Transform* pose = PoseRoot.Get(); pose && weight > 0.0f) CopyPose(transform(), *pose, weight);
}

} // namespace platform
