/*
 * Builds a triangle mesh shape from the collider's own vertices and indices, or from a generated
 * cube or plane. The setters replace the stored geometry and refresh, which covers changes that
 * the count comparison in ShapeChanged cannot see. CreateShape scales and checks the triangles,
 * and keeps them in a member because the Bullet shape only points to them.
 */
#include "platform/physics/MeshCollider.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/physics/BulletMath.hpp"

namespace platform {

MeshCollider::MeshCollider() = default;
// Copies the geometry but not mesh or the remembered counts, so the copy builds triangles of its
// own.
MeshCollider::MeshCollider(const MeshCollider& other)
    : Collider(other), Vertices(other.Vertices), Indices(other.Indices), Primitive(other.Primitive) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::Describe(TypeInfo<MeshCollider>& t) {
    t.Field("Vertices", &MeshCollider::Vertices);
    t.Field("Indices", &MeshCollider::Indices);
    t.Field("Primitive", &MeshCollider::Primitive);
}

namespace {

void BoxMesh(const glm::vec3& size, const glm::vec3& center, std::vector<glm::vec3>& v,
             std::vector<int>& idx) {
    const glm::vec3 h = size * 0.5f;
    v.clear();
    // Each bit of i picks a side on one axis: i = 5 (binary 101) is the corner at +x, -y, +z. The
    // index list below depends on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back(center + glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
    // Two triangles per face, wound outwards.
    idx = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
           2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
}

void PlaneMesh(const glm::vec2& size, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    const glm::vec2 h = size * 0.5f;
    v = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}};
    // The order sets the facing: for triangle 0, 2, 1 the edges run along +Z and then +X, and
    // their cross product points to +Y.
    idx = {0, 2, 1, 1, 2, 3};
}

} // namespace

// A Primitive set earlier stays stored, and takes effect again if the new vertices are empty.
void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
    Vertices = std::move(vertices);
    Indices = std::move(indices);
    Refresh();
}

void MeshCollider::SetBox(const glm::vec3& size, const glm::vec3& center) {
    BoxMesh(size, center, Vertices, Indices);
    Refresh();
}

void MeshCollider::SetPlane(const glm::vec2& size) {
    PlaneMesh(size, Vertices, Indices);
    Refresh();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) {
    std::vector<glm::vec3> primitiveVertices;
    std::vector<int> primitiveIndices;
    const std::vector<glm::vec3>* vertices = &Vertices;
    const std::vector<int>* indices = &Indices;
    // The primitive goes into local buffers, so Vertices stays empty and a later change of
    // Primitive still takes effect. An unknown name leaves the buffers empty and ends in a null
    // shape.
    if (Vertices.empty() && !Primitive.empty()) {
        if (Primitive == "Cube")
            BoxMesh(glm::vec3(1.0f), glm::vec3(0.0f), primitiveVertices, primitiveIndices);
        else if (Primitive == "Plane")
            PlaneMesh(glm::vec2(10.0f), primitiveVertices, primitiveIndices);
        else
            LogWarning("PHYSICS: MeshCollider on '" + gameObject().Path() + "': unknown primitive '" +
                       Primitive + "' (use Cube or Plane).");
        vertices = &primitiveVertices;
        indices = &primitiveIndices;
    }
    mesh = std::make_unique<btTriangleMesh>();
    const int count = static_cast<int>(vertices->size());
    bool reported = false;
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping around. Leftover indices are ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices->size(); i += 3) {
        const int a = (*indices)[i], b = (*indices)[i + 1], c = (*indices)[i + 2];
        // One bad index drops only its own triangle. The warning is given once per build, for the
        // first such triangle, so a broken mesh does not flood the log.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
            if (!reported)
                LogWarning("PHYSICS: MeshCollider on '" + gameObject().Path() + "': triangle " +
                           std::to_string(i / 3) + " names a vertex that does not exist; skipped.");
            reported = true;
            continue;
        }
        // The scale is baked into the vertices, so a new scale needs a new build.
        mesh->addTriangle(ToBullet((*vertices)[a] * scale), ToBullet((*vertices)[b] * scale),
                          ToBullet((*vertices)[c] * scale));
    }
    // With no usable triangle there is nothing to build a tree over, so callers must expect null.
    if (mesh->getNumTriangles() == 0) {
        mesh.reset();
        return nullptr;
    }
    return std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
}

void MeshCollider::RememberShape() {
    builtVertexCount = Vertices.size();
    builtIndexCount = Indices.size();
    builtPrimitive = Primitive;
}

bool MeshCollider::ShapeChanged() const {
    return Vertices.size() != builtVertexCount || Indices.size() != builtIndexCount ||
           Primitive != builtPrimitive;
}

} // namespace platform
