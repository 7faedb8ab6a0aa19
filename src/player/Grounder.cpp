/*
 * Probes the ground with a set of downward rays and moves the given transform towards what they
 * hit. Heights and normals are summed over the rays, then averaged, damped and written back. With
 * no hit the transform stays untouched.
 */
#include "player/Grounder.hpp"

#include "core/NookMethods.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace Nook {

void Grounder::Describe(platform::TypeInfo<Grounder>& t) {
    t.Field("HandleRotation", &Grounder::HandleRotation);
    t.Field("PositionSpeed", &Grounder::PositionSpeed);
    t.Field("RotationSpeed", &Grounder::RotationSpeed);
    t.Field("GroundCheckOffset", &Grounder::GroundCheckOffset);
    t.Field("Debuging", &Grounder::Debuging);
}

bool Grounder::Grounded(platform::Transform& m_Transform, float d, float o, platform::LayerMask GroundMask,
                        CharacterController*) const {
    const glm::vec3 p = m_Transform.Position();
    const glm::quat rotation = m_Transform.Rotation();
    // Starting d above the origin finds ground slightly higher than the feet. With d 0.2 and o 0.1
    // a ray reaches 0.1 below its offset point.
    const glm::vec3 start(p.x, p.y + d, p.z);
    const float length = d + o;
    float heightSum = p.y;
    glm::vec3 normalSum(0.0f);
    bool hitAny = false;
    for (const glm::vec3& k : GroundCheckOffset) {
        platform::RaycastHit hit;
        // A ray of zero length (just after a jump) hits nothing.
        if (length > 0.0f &&
            platform::Physics::Raycast(start + rotation * k, glm::vec3(0, -1, 0), hit, length, GroundMask,
                                       platform::QueryTriggerInteraction::Ignore)) {
            heightSum += hit.Point.y;
            normalSum += hit.Normal;
            hitAny = true;
        } else {
            heightSum += p.y;
        }
    }
    // Also covers an empty GroundCheckOffset, so n is never zero below.
    if (!hitAny) return false;
    const float n = static_cast<float>(GroundCheckOffset.size());
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    // Four rays at height 1 with two hits at 0.9 give 4.8 / 5 = 0.96.
    const float h = heightSum / (n + 1.0f);
    m_Transform.SetPosition({p.x, NookMethods::Damp(p.y, h, PositionSpeed, dt), p.z});
    const glm::vec3 normal = normalSum / n;
    // Opposing normals can cancel out, and a zero vector can't be normalised.
    if (HandleRotation && glm::dot(normal, normal) > 1e-12f) {
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        const glm::quat toNormal = glm::rotation(glm::normalize(up), glm::normalize(normal));
        const glm::quat target = toNormal * rotation;
        // The clamp keeps a long frame from turning past the target.
        m_Transform.SetRotation(glm::slerp(rotation, target, std::clamp(dt * RotationSpeed, 0.0f, 1.0f)));
    }
    return true;
}

} // namespace Nook
