#pragma once
// MeshCollider: a static triangle mesh in the object's local frame. It never joins a moving
// body's shape: under a rigidbody it follows its own transform like a kinematic shape. Used
// for floors, ramps and room geometry.
//
// The mesh comes from Vertices + Indices (three per triangle), or from a named primitive:
// "Cube" (unit cube around the origin) or "Plane" (10 x 10 m in XZ facing +Y, like the
// render primitive). A new Primitive or a new vertex or index count is noticed at the next
// physics step; after editing vertices in place, call Refresh(). The setters refresh.

#include "platform/physics/Collider.hpp"

#include <string>
#include <vector>

class btTriangleMesh;

namespace platform {

class MeshCollider : public Collider {
  public:
    std::vector<glm::vec3> Vertices; // local, metres
    std::vector<int> Indices;        // three per triangle
    std::string Primitive;           // "", "Cube" or "Plane"; used when Vertices is empty

    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    static void Describe(TypeInfo<MeshCollider>& t);

    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
    // Fills Vertices and Indices with a box of the given size around `center`.
    void SetBox(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));
    // Fills Vertices and Indices with a rectangle of size.x by size.y in XZ, facing +Y.
    void SetPlane(const glm::vec2& size);

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) override;
    void RememberShape() override;
    bool ShapeChanged() const override;
    bool CanJoinBody() const override { return false; }

  private:
    std::unique_ptr<btTriangleMesh> mesh; // the triangles the shape points into
    std::size_t builtVertexCount = 0;
    std::size_t builtIndexCount = 0;
    std::string builtPrimitive;
};

} // namespace platform
