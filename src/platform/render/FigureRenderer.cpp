#include "platform/render/FigureRenderer.hpp"

#include "platform/animation/FigurePart.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/render/Primitives.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>

namespace platform {

void FigureRenderer::Describe(TypeInfo<FigureRenderer>&) {}

const Material& FigureRenderer::MaterialFor(const glm::vec4& c) const {
    auto& slot = materials[{c.r, c.g, c.b, c.a}];
    if (!slot) {
        slot = std::make_shared<Material>();
        slot->Color = c;
    }
    return *slot;
}

void FigureRenderer::Submit(ViewBuilder& builder) const {
    ForEachShape([&](const Mesh& mesh, const glm::mat4& model, const glm::vec4& color) {
        builder.AddMesh(mesh, model, MaterialFor(color), *this);
    });
}

FigureRenderer::Baked FigureRenderer::Bake(const glm::mat4& worldToMesh) const {
    // Shapes grouped by colour, so that each colour is one submesh with its own material.
    std::map<std::tuple<float, float, float, float>, std::vector<std::pair<const Mesh*, glm::mat4>>> byColor;
    ForEachShape([&](const Mesh& mesh, const glm::mat4& model, const glm::vec4& c) {
        byColor[{c.r, c.g, c.b, c.a}].emplace_back(&mesh, worldToMesh * model);
    });
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> parts;
    Baked out;
    for (const auto& [color, shapes] : byColor) {
        const Mesh merged = Mesh::Combine(shapes);
        const auto base = static_cast<std::uint32_t>(vertices.size());
        parts.push_back({static_cast<std::uint32_t>(indices.size()),
                         static_cast<std::uint32_t>(merged.Indices().size())});
        vertices.insert(vertices.end(), merged.Vertices().begin(), merged.Vertices().end());
        for (std::uint32_t i : merged.Indices())
            indices.push_back(base + i);
        const auto& [r, g, b, a] = color;
        MaterialFor({r, g, b, a});
        out.Materials.push_back(materials.at(color));
    }
    out.Geometry.SetGeometry(std::move(vertices), std::move(indices));
    out.Geometry.SetSubMeshes(std::move(parts));
    return out;
}

void FigureRenderer::ForEachShape(const ShapeVisitor& visit) const {
    std::function<void(const Transform&)> walk = [&](const Transform& node) {
        if (!node.gameObject().ActiveInHierarchy()) return;
        if (const auto* part = node.gameObject().GetComponent<FigurePart>()) {
            const glm::mat4 bone = node.LocalToWorldMatrix();
            for (const BoneShape& s : part->Shapes) {
                MeshKind kind = MeshKind::Box;
                glm::vec3 scale = s.Size;
                switch (s.Kind) {
                case BoneShapeKind::Box:
                    break;
                case BoneShapeKind::Sphere:
                    kind = MeshKind::Sphere;
                    scale = s.Size * 2.0f; // radii to the unit sphere's diameter
                    break;
                case BoneShapeKind::Capsule:
                    kind = MeshKind::Capsule;
                    // The unit capsule is 1 wide and 2 tall.
                    scale = {s.Size.x * 2.0f, s.Size.y * 0.5f, s.Size.x * 2.0f};
                    break;
                }
                const glm::mat4 model = bone * glm::translate(glm::mat4(1.0f), s.Center) *
                                        glm::mat4_cast(s.Rotation) * glm::scale(glm::mat4(1.0f), scale);
                visit(*Primitives::Get(kind), model, s.Color);
            }
        }
        for (const Transform* child : node.Children())
            walk(*child);
    };
    walk(transform());
}

} // namespace platform
