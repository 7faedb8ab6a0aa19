#pragma once
// SphereCollider: a sphere around Center. Under non-uniform scale the radius takes the
// largest scale component.

#include "platform/physics/Collider.hpp"

namespace platform {

class SphereCollider : public Collider {
  public:
    glm::vec3 Center{0.0f}; // metres, local
    float Radius = 0.5f;    // metres, local

    static void Describe(TypeInfo<SphereCollider>& t);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    glm::vec3 ShapeCenter() const override { return Center; }
    void RememberShape() override;
    bool ShapeChanged() const override;

  private:
    glm::vec3 builtCenter{0.0f};
    float builtRadius = 0.5f;
};

} // namespace platform
