/*
 * Turns the body a fraction of the remaining angle on each animator move step, so it eases towards
 * the player instead of turning at constant speed. OnStateEnter caches the controller, and
 * OnStateMove does nothing without it or before its Player is known.
 */
#include "npc/AnimatorRotateToTarget.hpp"

#include "npc/AIController.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/gtc/quaternion.hpp>

namespace Nook {

void AnimatorRotateToTarget::Describe(platform::TypeInfo<AnimatorRotateToTarget>& t) {
    t.Field("RotationSpeed", &AnimatorRotateToTarget::RotationSpeed);
    t.Field("Curve", &AnimatorRotateToTarget::Curve);
}

void AnimatorRotateToTarget::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo&,
                                          int) {
    controller = animator.GetComponent<AIController>();
}

float AnimatorRotateToTarget::CurveAt(float time) const {
    if (Curve.empty()) return 1.0f;
    if (time <= Curve.front().x) return Curve.front().y;
    for (std::size_t i = 1; i < Curve.size(); ++i)
        if (time <= Curve[i].x) {
            const glm::vec2 a = Curve[i - 1], b = Curve[i];
            // The earlier tests guarantee a.x < time <= b.x here. Keys (0, 0) and (1, 2) read at
            // 0.25 give 0.5.
            return b.x > a.x ? glm::mix(a.y, b.y, (time - a.x) / (b.x - a.x)) : b.y;
        }
    return Curve.back().y;
}

void AnimatorRotateToTarget::OnStateMove(platform::Animator& animator,
                                         const platform::AnimatorStateInfo& info, int) {
    if (!controller || !controller->Player) return;
    platform::Transform& body = animator.transform();
    glm::vec3 to = controller->Player->transform().Position() - body.Position();
    to.y = 0.0f;
    // Within 0.1 mm horizontally there is no usable direction, and normalising a near-zero vector
    // would give a meaningless one.
    if (glm::dot(to, to) < 1e-8f) return;
    // The look rotation keeps only its part about the vertical axis (not renormalised, as the
    // slerp below takes it).
    const glm::quat look = glm::normalize(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
    const glm::quat yawOnly(look.w, 0.0f, look.y, 0.0f);
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    // With dt 0.02, speed 5 and factor 1 the step is 0.1 of the way. The clamp stops a long frame
    // from turning past the player.
    const float t =
        glm::clamp(dt * RotationSpeed * CurveAt(static_cast<float>(info.NormalizedTime)), 0.0f, 1.0f);
    body.SetRotation(glm::slerp(body.Rotation(), yawOnly, t));
}

} // namespace Nook
