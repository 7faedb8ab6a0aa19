/*
 * Builds a Bullet capsule from the collider's fields and scale, and keeps a copy of those fields
 * to detect edits.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include "platform/physics/BulletMath.hpp"

#include <algorithm>

namespace platform {

void CapsuleCollider::Describe(TypeInfo<CapsuleCollider>& t) {
    t.Field("Center", &CapsuleCollider::Center);
    t.Field("Radius", &CapsuleCollider::Radius);
    t.Field("Height", &CapsuleCollider::Height);
    t.Field("Direction", &CapsuleCollider::Direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) {
    // An out-of-range Direction goes to the nearest axis, which keeps the vector indexing below in
    // bounds.
    const int axis = std::clamp(Direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // The modulo picks the two axes beside the capsule's own. With the default fields and scale
    // (1, 2, 3), radial is 3, r is 1.5 and between is 2 * 2 - 3 = 1.
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // If the height is less than twice r, between stops at 0 and the capsule becomes a sphere.
    const float r = std::max(std::abs(Radius) * radial, 1e-4f);
    // Bullet's height is the distance between the cap centres.
    const float between = std::max(std::abs(Height) * s[axis] - 2.0f * r, 0.0f);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, between);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, between);
    default:
        return std::make_unique<btCapsuleShape>(r, between);
    }
}

void CapsuleCollider::RememberShape() {
    builtCenter = Center;
    builtRadius = Radius;
    builtHeight = Height;
    builtDirection = Direction;
}

bool CapsuleCollider::ShapeChanged() const {
    return Center != builtCenter || Radius != builtRadius || Height != builtHeight ||
           Direction != builtDirection;
}

} // namespace platform
