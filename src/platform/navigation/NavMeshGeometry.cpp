/*
 * Turns colliders into one flat list of world-space triangles for the navmesh build. Collect picks
 * the colliders, Add reduces each to a box or a triangle list, and AddBox and AddMesh append the
 * result. Both put their vertices in through AddVertex, which also widens the bounds, so Min and
 * Max cover every vertex added. Calls accumulate: nothing here clears earlier geometry.
 */
#include "platform/navigation/NavMeshGeometry.hpp"

#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>

namespace platform {

void NavMeshGeometry::Collect(const World& world) {
    std::vector<Collider*> colliders;
    world.FindObjectsOfType<Collider>(colliders);
    for (const Collider* c : colliders) {
        if (!c->IsActiveAndEnabled() || c->IsTrigger || c->AttachedRigidbody()) continue;
        // The parent search also leaves out colliders on an agent's children, which would
        // otherwise cut a hole in the mesh where the agent stands.
        if (c->gameObject().GetComponentInParent<NavMeshAgent>()) continue;
        Add(*c);
    }
}

int NavMeshGeometry::AddVertex(const glm::vec3& p) {
    // The first vertex sets both bounds; growing from the default zeros would pull the world
    // origin into them.
    if (Vertices.empty()) {
        Min = Max = p;
    } else {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    Vertices.insert(Vertices.end(), {p.x, p.y, p.z});
    return static_cast<int>(Vertices.size() / 3 - 1);
}

// Takes the shape from the collider's concrete type; one that matches no branch adds nothing.
void NavMeshGeometry::Add(const Collider& collider) {
    const glm::mat4 toWorld = collider.transform().LocalToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        AddBox(toWorld, box->Center, box->Size);
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        AddBox(toWorld, sphere->Center, glm::vec3(2.0f * sphere->Radius));
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        glm::vec3 size(2.0f * capsule->Radius);
        // The long axis is never shorter than the diameter: radius 0.5 and height 2 along Y give 1
        // x 2 x 1, while height 0.6 gives a cube of side 1. The clamp keeps Direction a valid
        // component index.
        size[std::clamp(capsule->Direction, 0, 2)] = std::max(capsule->Height, 2.0f * capsule->Radius);
        AddBox(toWorld, capsule->Center, size);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        if (!mesh->Vertices.empty()) {
            AddMesh(toWorld, mesh->Vertices, mesh->Indices);
        } else if (mesh->Primitive == "Cube") {
            AddBox(toWorld, glm::vec3(0.0f), glm::vec3(1.0f));
        } else if (mesh->Primitive == "Plane") {
            // A 10 x 10 square at height 0, wound so that its normal points up.
            AddMesh(toWorld, {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
        }
    }
}

void NavMeshGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size) {
    int first = -1;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the side on X, Y and Z: corner 6 is -X, +Y, +Z. The face
        // table below relies on this numbering.
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const int index = AddVertex(glm::vec3(toWorld * glm::vec4(center + sign * size, 1.0f)));
        if (first < 0) first = index;
    }
    // Faces wound so that cross(b - a, c - a) points out of the box: Recast reads walkable
    // floors from that normal.
    static constexpr int faces[12][3] = {
        {2, 6, 7}, {2, 7, 3}, // top (+Y)
        {0, 1, 5}, {0, 5, 4}, // bottom (-Y)
        {1, 3, 7}, {1, 7, 5}, // +X
        {0, 4, 6}, {0, 6, 2}, // -X
        {4, 5, 7}, {4, 7, 6}, // +Z
        {0, 2, 3}, {0, 3, 1}, // -Z
    };
    // A box is convex, so an outward normal agrees in sign with the direction from this middle to
    // the face. That lets the test below work under any rotation or scale.
    const glm::vec3 middle(toWorld * glm::vec4(center, 1.0f));
    for (const auto& f : faces) {
        int a = first + f[0], b = first + f[1], c = first + f[2];
        // A mirroring scale turns the winding inside out; put it right.
        const glm::vec3 pa(Vertices[3 * a], Vertices[3 * a + 1], Vertices[3 * a + 2]);
        const glm::vec3 pb(Vertices[3 * b], Vertices[3 * b + 1], Vertices[3 * b + 2]);
        const glm::vec3 pc(Vertices[3 * c], Vertices[3 * c + 1], Vertices[3 * c + 2]);
        if (glm::dot(glm::cross(pb - pa, pc - pa), (pa + pb + pc) / 3.0f - middle) < 0.0f) std::swap(b, c);
        Triangles.insert(Triangles.end(), {a, b, c});
    }
}

void NavMeshGeometry::AddMesh(const glm::mat4& toWorld, const std::vector<glm::vec3>& vertices,
                              const std::vector<int>& indices) {
    if (vertices.empty()) return;
    // Taken before the vertices go in, so that the mesh's local indices can be shifted to their
    // place in the shared list.
    const int first = static_cast<int>(Vertices.size() / 3);
    for (const glm::vec3& v : vertices)
        AddVertex(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    const int count = static_cast<int>(vertices.size());
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // A triangle with an index outside this mesh's vertices is dropped alone; once shifted, it
        // could point into another collider's vertices.
        if (std::min({indices[i], indices[i + 1], indices[i + 2]}) < 0 ||
            std::max({indices[i], indices[i + 1], indices[i + 2]}) >= count)
            continue;
        Triangles.insert(Triangles.end(),
                         {first + indices[i], first + indices[i + 1], first + indices[i + 2]});
    }
}

} // namespace platform
