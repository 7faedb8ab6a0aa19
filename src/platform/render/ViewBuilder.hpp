#pragma once
// ViewBuilder: what renderers hand their geometry to while the render system fills one
// camera view (or the sun's shadow pass). It culls against the view volume, sorts the
// queues, and keeps shadow passes to the meshes that cast shadows.

#include "platform/render/RenderFrame.hpp"

#include <array>

namespace platform {

class Renderer;

// How a stream item draws.
struct StreamStyle {
    const Material* MaterialPtr = nullptr;
    Texture* TexturePtr = nullptr; // null: the material's own
    bool Blended = true;
    bool SoftParticle = false;
    int Order = 0;
};

class ViewBuilder {
  public:
    // `cullMatrix` is the view-projection whose volume decides what is seen.
    ViewBuilder(CameraView& view, const glm::mat4& cullMatrix);
    // The shadow pass: only shadow-casting meshes, into `casters`, culled by the light's volume.
    ViewBuilder(CameraView& view, const glm::mat4& cullMatrix, std::vector<DrawItem>& casters);

    const CameraView& View() const { return view; }
    bool ShadowPass() const { return casters != nullptr; }

    // `indexCount` 0 draws the whole mesh, else that many indices from `firstIndex`.
    void AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, const Renderer& source,
                 std::uint32_t firstIndex = 0, std::uint32_t indexCount = 0);
    // The shadow pass: `count` indices of a world-space mesh from `firstIndex`, already culled
    // by the caller. The item has no source renderer.
    void AddCasterRange(const Mesh& mesh, std::uint32_t firstIndex, std::uint32_t count);

    // Streamed geometry: append vertices and absolute indices, then close the item with the
    // index where it began.
    std::vector<StreamVertex>& StreamVertices() { return view.StreamVertices; }
    std::vector<std::uint32_t>& StreamIndices() { return view.StreamIndices; }
    void AddStreamItem(std::uint32_t firstIndex, const StreamStyle& style, const glm::vec3& centre,
                       const Renderer& source);

    // A sphere against the view volume.
    bool Visible(const glm::vec3& centre, float radius) const;
    float DepthOf(const glm::vec3& point) const { return glm::dot(point - view.Position, view.Forward); }

    // Sorts the queues: opaque front to back, blended by order then back to front.
    void Finish();

  private:
    CameraView& view;
    std::vector<DrawItem>* casters = nullptr;
    std::array<glm::vec4, 6> planes;
};

} // namespace platform
