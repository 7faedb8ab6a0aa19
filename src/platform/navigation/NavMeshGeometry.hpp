#pragma once
// NavMeshGeometry: the triangles a navmesh is built from, gathered in world space from the
// static colliders of every loaded scene. A collider counts when it is enabled, solid (not a
// trigger), moves with no rigidbody and does not belong to an agent: what stops the mother
// stops an agent, and what she pushes around or carries does not cut the mesh.

#include <glm/glm.hpp>

#include <vector>

namespace platform {

class World;
class Collider;

struct NavMeshGeometry {
    std::vector<float> Vertices; // x, y, z per vertex, world space
    std::vector<int> Triangles;  // three vertex indices per triangle
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    std::size_t TriangleCount() const { return Triangles.size() / 3; }
    bool Empty() const { return Triangles.empty(); }

    void Collect(const World& world);
    // Adds one collider's shape (boxes around spheres and capsules).
    void Add(const Collider& collider);
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size);
    void AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices,
                 const std::vector<int>& indices);

  private:
    int AddVertex(const glm::vec3& p);
};

} // namespace platform
