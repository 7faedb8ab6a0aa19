#pragma once
// FigureRenderer: draws a jointed figure. It sits on the figure's root and draws the
// primitive shapes that the FigurePart of every bone below it describes, so the body follows
// the animated bones with no mesh skinning at all.

#include "platform/render/Renderer.hpp"

#include "platform/render/Mesh.hpp"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class FigureRenderer : public Renderer {
  public:
    // The figure as it stands now: one mesh with a submesh per colour and its materials.
    struct Baked {
        Mesh Geometry;
        std::vector<std::shared_ptr<const Material>> Materials;
    };

    static void Describe(TypeInfo<FigureRenderer>& t);
    void Submit(ViewBuilder& builder) const override;
    // Vertices are placed by `worldToMesh` (the inverse of where the baked mesh will stand).
    Baked Bake(const glm::mat4& worldToMesh) const;

  private:
    using ShapeVisitor = std::function<void(const Mesh&, const glm::mat4& model, const glm::vec4& color)>;
    // Every shape of the active bones below this object, in world space.
    void ForEachShape(const ShapeVisitor& visit) const;
    const Material& MaterialFor(const glm::vec4& color) const;
    // One material a colour; shapes of a figure use a handful of colours.
    mutable std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> materials;
};

} // namespace platform
