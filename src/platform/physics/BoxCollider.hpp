#pragma once
// BoxCollider: an oriented box around Center, Size along the object's local axes.

#include "platform/physics/Collider.hpp"

namespace platform {

class BoxCollider : public Collider {
  public:
    glm::vec3 Center{0.0f}; // metres, local
    glm::vec3 Size{1.0f};   // full edge lengths, metres, local

    static void Describe(TypeInfo<BoxCollider>& t);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    glm::vec3 ShapeCenter() const override { return Center; }
    void RememberShape() override;
    bool ShapeChanged() const override;

  private:
    glm::vec3 builtCenter{0.0f};
    glm::vec3 builtSize{1.0f};
};

} // namespace platform
