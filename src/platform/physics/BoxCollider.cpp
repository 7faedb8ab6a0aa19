/*
 * Turns Center, Size and the object's scale into a Bullet box, and remembers the fields it was
 * built from so that later edits can be detected.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/BulletMath.hpp"

#include <algorithm>

namespace platform {

void BoxCollider::Describe(TypeInfo<BoxCollider>& t) {
    t.Field("Center", &BoxCollider::Center);
    t.Field("Size", &BoxCollider::Size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) {
    // btBoxShape takes half extents. abs drops mirroring and the floor keeps a flat box from
    // vanishing: Size (1, 1, 0) at scale (-2, 1, 1) gives (1, 0.5, 0.0001).
    const glm::vec3 half = glm::max(glm::abs(Size * scale) * 0.5f, glm::vec3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBullet(half));
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    const float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < 2.0f * box->getMargin()) box->setMargin(0.5f * thinnest);
    return box;
}

void BoxCollider::RememberShape() {
    builtCenter = Center;
    builtSize = Size;
}

bool BoxCollider::ShapeChanged() const {
    return Center != builtCenter || Size != builtSize;
}

} // namespace platform
