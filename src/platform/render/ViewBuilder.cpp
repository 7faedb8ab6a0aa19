/*
 * Turns meshes and streamed geometry into draw items for one camera view, or into a list of shadow
 * casters when the constructor was given one. Meshes are tested by bounding sphere against six
 * planes taken from the cull matrix; caster ranges and stream items go in without that test. In a
 * camera view, items land in the opaque or the blended queue with a depth, and Finish sorts both
 * queues once they are filled.
 */
#include "platform/render/ViewBuilder.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

#include <algorithm>

namespace platform {

namespace {

// The six planes of a clip volume (-w..w on every axis), pointing inwards, normalised.
std::array<glm::vec4, 6> PlanesOf(const glm::mat4& m) {
    // glm stores columns, so after the transpose t[i] is row i of the matrix. Row 3 gives clip w
    // and row 0 clip x, so t[3] + t[0] states w + x >= 0, one side of the volume.
    const glm::mat4 t = glm::transpose(m);
    std::array<glm::vec4, 6> p = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                  t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (glm::vec4& plane : p) {
        // Dividing by the normal's length turns the plane equation into a true distance, which
        // Visible compares with a radius.
        const float len = glm::length(glm::vec3(plane));
        if (len > 0.0f) plane /= len;
    }
    return p;
}

} // namespace

ViewBuilder::ViewBuilder(CameraView& v, const glm::mat4& cullMatrix)
    : view(v), planes(PlanesOf(cullMatrix)) {}

ViewBuilder::ViewBuilder(CameraView& v, const glm::mat4& cullMatrix, std::vector<DrawItem>& out)
    : view(v), casters(&out), planes(PlanesOf(cullMatrix)) {}

bool ViewBuilder::Visible(const glm::vec3& c, float radius) const {
    // A sphere is out when it lies wholly behind one plane: with radius 1, a centre 0.9 behind
    // still passes and 1.1 behind does not.
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -radius) return false;
    return true;
}

void ViewBuilder::AddMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                          const Renderer& source, std::uint32_t firstIndex, std::uint32_t indexCount) {
    if (mesh.Empty()) return;
    if (casters && (!source.CastShadows || material.IsBlended())) return;
    const Bounds& b = mesh.GetBounds();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(b.Center(), 1.0f));
    // The longest column is the largest axis scale: scaling by (1, 2, 3) gives 3, so a radius of
    // 0.5 becomes 1.5.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = glm::length(b.Extents()) * scale;
    if (!Visible(centre, radius)) return;
    DrawItem item;
    item.MeshPtr = &mesh;
    item.MaterialPtr = &material;
    item.Source = &source;
    item.Model = model;
    item.FirstIndex = firstIndex;
    item.IndexCount = indexCount;
    item.ReceiveShadows = source.ReceiveShadows;
    item.Order = source.DrawOrder;
    if (casters) {
        casters->push_back(item);
        return;
    }
    // Opaque sorts front to back by the nearest point of its bounds, but reaching at most
    // BigReach metres in front of its centre: the floor and the walls, drawn after what
    // stands before them, lose the hidden part of their pixels to the depth test instead of
    // being shaded and then covered. Blended sorts by its centre.
    constexpr float BigReach = 1.5f;
    // With centres 10 away, an opaque item of radius 0.5 sorts at 9.5 and one of radius 6 at 8.5
    // rather than 4.
    item.Depth = material.IsBlended() ? DepthOf(centre) : DepthOf(centre) - std::min(radius, BigReach);
    (material.IsBlended() ? view.Blended : view.Opaque).push_back(item);
}

void ViewBuilder::AddCasterRange(const Mesh& mesh, std::uint32_t firstIndex, std::uint32_t count) {
    if (!casters || count == 0) return;
    DrawItem item;
    item.MeshPtr = &mesh;
    item.MaterialPtr = Material::Default().get();
    item.FirstIndex = firstIndex;
    item.IndexCount = count;
    casters->push_back(item);
}

void ViewBuilder::AddStreamItem(std::uint32_t firstIndex, const StreamStyle& style, const glm::vec3& centre,
                                const Renderer& source) {
    // The item takes in all indices appended since firstIndex, so it must be closed before the
    // next item's indices are appended.
    const auto end = static_cast<std::uint32_t>(view.StreamIndices.size());
    if (casters || end <= firstIndex) return;
    DrawItem item;
    item.MaterialPtr = style.MaterialPtr ? style.MaterialPtr : Material::Default().get();
    item.TexturePtr = style.TexturePtr;
    item.Source = &source;
    item.FirstIndex = firstIndex;
    item.IndexCount = end - firstIndex;
    item.Depth = DepthOf(centre);
    item.Order = style.Order;
    item.ReceiveShadows = false;
    item.SoftParticle = style.SoftParticle;
    (style.Blended ? view.Blended : view.Opaque).push_back(item);
}

void ViewBuilder::Finish() {
    // Order outranks depth, and a stable sort leaves full ties in the order they were submitted.
    std::stable_sort(view.Opaque.begin(), view.Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Depth < b.Depth;
    });
    std::stable_sort(view.Blended.begin(), view.Blended.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.Order != b.Order) return a.Order < b.Order;
        return a.Depth > b.Depth;
    });
}

} // namespace platform
