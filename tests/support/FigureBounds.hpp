#pragma once
// Where a figure's shapes are drawn, for tests that check its pose and proportions.

#include "platform/animation/FigurePart.hpp"
#include "platform/object/Transform.hpp"
#include "platform/render/FigureMesh.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace testing_support {

// Grows the world box lo..hi by `shape` as it is drawn on `bone`.
inline void GrowByShape(const platform::Transform& bone, const platform::BoneShape& shape, glm::vec3& lo,
                        glm::vec3& hi) {
    std::vector<platform::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    platform::FigureMesh::AppendShape(shape, {}, vertices, indices);
    for (const platform::Vertex& v : vertices) {
        const glm::vec3 world = bone.TransformPoint(v.Position);
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
    }
}

} // namespace testing_support
