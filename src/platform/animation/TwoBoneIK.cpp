/*
 * Bends a two-bone chain to the right span with the law of cosines, then swings it about its root
 * onto the target. SolvedBone is the separate bookkeeping that lets a solver undo its own last
 * write.
 */
#include "platform/animation/TwoBoneIK.hpp"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

float AngleBetween(const glm::vec3& u, const glm::vec3& v) {
    // Rounding can push the dot product just past 1, where acos gives NaN.
    return std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    // Crossing with a nearly parallel axis would give a vector too short to normalize, so a v
    // close to X uses Y.
    const glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint) {
    constexpr float eps = 1e-4f;
    const glm::vec3 a = upper.Position(), b = middle.Position(), c = end.Position();
    const float lab = glm::length(b - a), lbc = glm::length(c - b);
    if (lab < eps || lbc < eps) return;
    // Kept just short of full length and above zero, so the triangle exists and the divisions
    // below are defined.
    const float lat = std::clamp(glm::length(target - a), eps, lab + lbc - eps);

    // Bend: set the interior angles at the upper and middle joints for the wanted span.
    glm::vec3 axis = glm::cross(c - a, b - a);
    if (glm::length(axis) < eps) axis = glm::cross(c - a, bendHint);
    if (glm::length(axis) < eps) axis = AnyPerpendicular(c - a);
    axis = glm::normalize(axis);
    const float atUpper0 = AngleBetween(c - a, b - a);
    const float atMiddle0 = AngleBetween(a - b, c - b);
    // With bones of 3 and 4 and a span of 5, the upper angle is acos(0.6), about 53 degrees, and
    // the middle angle is 90.
    const float atUpper1 =
        std::acos(std::clamp((lbc * lbc - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
    const float atMiddle1 =
        std::acos(std::clamp((lat * lat - lab * lab - lbc * lbc) / (-2.0f * lab * lbc), -1.0f, 1.0f));
    const glm::quat upperWorld = upper.Rotation(), middleWorld = middle.Rotation();
    // Multiplying on the right turns in the bone's own frame, so the world axis is first brought
    // into that frame.
    upper.SetLocalRotation(upper.LocalRotation() *
                           glm::angleAxis(atUpper1 - atUpper0, glm::inverse(upperWorld) * axis));
    middle.SetLocalRotation(middle.LocalRotation() *
                            glm::angleAxis(atMiddle1 - atMiddle0, glm::inverse(middleWorld) * axis));

    // Swing: turn the bent chain about the upper joint onto the target.
    const glm::vec3 reach = end.Position() - a, wanted = target - a;
    if (glm::length(reach) < eps || glm::length(wanted) < eps) return;
    upper.SetRotation(glm::rotation(glm::normalize(reach), glm::normalize(wanted)) * upper.Rotation());
}

void SolvedBone::Begin(Transform& bone) {
    // An exact match means nothing has posed the bone since End, so the last solve is undone; a
    // freshly animated rotation is kept.
    if (valid && bone.LocalRotation() == written) bone.SetLocalRotation(before);
    before = bone.LocalRotation();
}

void SolvedBone::End(Transform& bone) {
    // Read back from the bone, so the exact comparison in Begin uses the value the bone really
    // holds.
    written = bone.LocalRotation();
    valid = true;
}

} // namespace platform
