/*
 * Queues a mesh under the transform's local-to-world matrix: one item per non-empty submesh, or
 * the whole mesh once per material when it has no submeshes.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/object/Transform.hpp"
#include "platform/render/ViewBuilder.hpp"

namespace platform {

void MeshRenderer::Describe(TypeInfo<MeshRenderer>& t) {
    t.Field("Mesh", &MeshRenderer::Kind);
    t.Field("Shape", &MeshRenderer::Shape);
}

void MeshRenderer::Submit(ViewBuilder& builder) const {
    const Mesh& mesh = GetMesh();
    const glm::mat4 model = transform().LocalToWorldMatrix();
    if (const auto& parts = mesh.SubMeshes(); !parts.empty()) {
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].IndexCount > 0)
                builder.AddMesh(mesh, model, SharedMaterial(i), *this, parts[i].FirstIndex,
                                parts[i].IndexCount);
        return;
    }
    // An empty material list still gives one pass with SharedMaterial(0); three materials queue
    // the whole mesh three times over.
    const std::size_t passes = Materials.empty() ? 1 : Materials.size();
    for (std::size_t i = 0; i < passes; ++i)
        builder.AddMesh(mesh, model, SharedMaterial(i), *this);
}

} // namespace platform
