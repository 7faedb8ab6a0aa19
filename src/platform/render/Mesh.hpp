#pragma once
// Mesh: triangle geometry on the CPU, the form every renderer hands to a backend.
//
// The world is left-handed, so a front face winds clockwise as seen from outside; in
// numbers, cross(b - a, c - a) of a front triangle points out of the surface. The GL
// backend culls back faces with that rule. Texture V runs upwards (0 at the bottom row).

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

struct Vertex {
    glm::vec3 Position{0.0f};  // metres, mesh space
    glm::vec3 Normal{0, 1, 0}; // unit length
    glm::vec2 Uv{0.0f};
    glm::vec4 Color{1.0f};  // times the material's colour; shaped meshes bake their occlusion here
    float Occlusion = 1.0f; // share of the ambient light that reaches it (1: open sky)
};

struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Extents() const { return (Max - Min) * 0.5f; }
};

// A run of a mesh's indices drawn with one material slot of its renderer.
struct SubMesh {
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

class Mesh {
  public:
    Mesh();
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    // A mesh from plain lists. Missing normals are computed (smooth, area weighted); missing
    // UVs are zero. Triangles naming a vertex that does not exist are dropped with a warning.
    static Mesh FromLists(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                          const std::vector<glm::vec3>& normals = {}, const std::vector<glm::vec2>& uvs = {});
    // Bakes several placed parts into one static mesh (normals follow each matrix).
    static Mesh Combine(const std::vector<std::pair<const Mesh*, glm::mat4>>& parts);

    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    const Bounds& GetBounds() const { return bounds; }

    void SetGeometry(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
    // Empty (the default): the whole mesh is one part, drawn once per material.
    const std::vector<SubMesh>& SubMeshes() const { return subMeshes; }
    void SetSubMeshes(std::vector<SubMesh> parts) { subMeshes = std::move(parts); }
    void RecalculateNormals();
    // Darkens the vertices that the mesh's own surfaces hide from the sky, for its ambient
    // light: a crease, the inside of a cup, the seat under a chair's back. Rays leave each
    // vertex over the half of space its normal faces; one that meets a triangle within `reach`
    // metres counts, nearer ones more. At most `strength` of the ambient is taken away, so
    // the effect stays subtle. Costs vertices x triangles x rays: meant for meshes made once.
    void BakeOcclusion(float reach, float strength = 0.6f, int rays = 24);

    // Changes with every edit and is unique across meshes: backends key their buffers on it.
    std::uint64_t Revision() const { return revision; }

  private:
    void Changed();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    std::uint64_t revision = 0;
};

} // namespace platform
