#pragma once
// CapsuleCollider: a capsule around Center along a local axis. Height is the full length,
// caps included (at least twice the radius). The radius scales with the larger of the two
// other axes' scale, the height with the capsule axis' scale.

#include "platform/physics/Collider.hpp"

namespace platform {

class CapsuleCollider : public Collider {
  public:
    glm::vec3 Center{0.0f}; // metres, local
    float Radius = 0.5f;    // metres, local
    float Height = 2.0f;    // metres, local, end to end
    int Direction = 1;      // capsule axis: 0 = X, 1 = Y, 2 = Z

    static void Describe(TypeInfo<CapsuleCollider>& t);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    glm::vec3 ShapeCenter() const override { return Center; }
    void RememberShape() override;
    bool ShapeChanged() const override;

  private:
    glm::vec3 builtCenter{0.0f};
    float builtRadius = 0.5f;
    float builtHeight = 2.0f;
    int builtDirection = 1;
};

} // namespace platform
