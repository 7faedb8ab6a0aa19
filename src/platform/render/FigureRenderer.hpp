#pragma once
// FigureRenderer: draws a jointed figure. It sits on the figure's root and draws the
// primitive shapes that the FigurePart of every bone below it describes, so the body follows
// the animated bones with no mesh skinning at all.
//
// Each part is baked into one mesh per variant the first time it is drawn (and again when
// its shapes change), coloured through one palette texture: a figure costs one draw per
// bone. Shadows are cast by the part's larger shapes as shared primitives, which the backend
// draws instanced; face details cast none.

#include "platform/render/FigureMesh.hpp"
#include "platform/render/Renderer.hpp"

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class FigurePart;
class Transform;

class FigureRenderer : public Renderer {
  public:
    // Shapes smaller than this (metres, largest extent) cast no shadow.
    static constexpr float SmallestShadowCaster = 0.05f;

    // The figure as it stands now, for a statue of it: one mesh with a submesh per colour,
    // and a plain material of that colour for each.
    struct Pose {
        Mesh Geometry;
        std::vector<std::shared_ptr<const Material>> Materials;
    };

    FigureRenderer() = default;
    FigureRenderer(const FigureRenderer& other) : Renderer(other) {}
    static void Describe(TypeInfo<FigureRenderer>& t);
    void Submit(ViewBuilder& builder) const override;
    // Vertices are placed by `worldToMesh` (the inverse of where the baked mesh will stand).
    Pose Bake(const glm::mat4& worldToMesh) const;

  private:
    struct Baked {
        std::vector<BoneShape> Shapes;                // what the meshes were baked from
        std::vector<std::unique_ptr<Mesh>> ByVariant; // the last: shapes shown in every variant
        unsigned LastSeen = 0;
    };
    void Walk(const Transform& node, ViewBuilder& builder) const;
    // The mesh drawn for `part` as it is now; bakes it when needed.
    const Mesh& MeshFor(const FigurePart& part) const;
    void SubmitCasters(const FigurePart& part, const glm::mat4& bone, ViewBuilder& builder) const;
    Baked& BakedFor(const FigurePart& part) const;
    void ForgetUnseen() const;

    mutable FigurePalette palette;
    mutable std::shared_ptr<Material> material;
    mutable std::unordered_map<const FigurePart*, Baked> baked;
    mutable unsigned submits = 0;
};

} // namespace platform
