/*
 * Builds a Bullet sphere from the radius and scale, and remembers the built values so later edits
 * show up as a changed shape.
 */
#include "platform/physics/SphereCollider.hpp"

#include "platform/physics/BulletMath.hpp"

#include <algorithm>

namespace platform {

void SphereCollider::Describe(TypeInfo<SphereCollider>& t) {
    t.Field("Center", &SphereCollider::Center);
    t.Field("Radius", &SphereCollider::Radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
    // making an empty sphere.
    const float r = std::max(std::abs(Radius) * std::max({s.x, s.y, s.z}), 1e-4f);
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider::RememberShape() {
    builtCenter = Center;
    builtRadius = Radius;
}

bool SphereCollider::ShapeChanged() const {
    return Center != builtCenter || Radius != builtRadius;
}

} // namespace platform
