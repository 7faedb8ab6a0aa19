#pragma once
// FigureMesh: bakes the shapes of one figure part into a single mesh, so that a bone costs
// one draw however many shapes it has. Every shape's colour becomes a texel of a small
// palette texture and all of its vertices sample that texel; the figure draws with one
// textured material.

#include "platform/animation/FigurePart.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Texture.hpp"

#include <memory>
#include <vector>

namespace platform {

// Up to Side x Side colours, each a texel; a colour is added once.
class FigurePalette {
  public:
    static constexpr int Side = 16;

    // The texel centre for `color`; past the last free texel, the last one's.
    glm::vec2 Uv(const glm::vec4& color);
    std::size_t Count() const { return colors.size(); }
    // The palette as a texture, made again after colours were added.
    const std::shared_ptr<Texture>& Picture();

  private:
    std::vector<glm::vec4> colors;
    std::shared_ptr<Texture> picture;
};

namespace FigureMesh {

// Segments round a shape of this largest extent (metres): small shapes get few.
int SegmentsFor(float extent);

// Appends one shape, placed by its Center and Rotation, with every vertex at `uv`.
void AppendShape(const BoneShape& shape, glm::vec2 uv, std::vector<Vertex>& vertices,
                 std::vector<std::uint32_t>& indices);

// The shapes of `shapes` drawn for `variant`, as one mesh in the part's space. Variant -1
// keeps only the shapes shown in every variant.
Mesh Bake(const std::vector<BoneShape>& shapes, int variant, FigurePalette& palette);

} // namespace FigureMesh

} // namespace platform
