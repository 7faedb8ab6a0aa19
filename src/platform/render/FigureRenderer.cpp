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
                builder.AddMesh(*Primitives::Get(kind), model, MaterialFor(s.Color), *this);
            }
        }
        for (const Transform* child : node.Children())
            walk(*child);
    };
    walk(transform());
}

} // namespace platform
