/*
 * Draws a sprite as one quad written straight into the builder's stream buffers. Submit first
 * settles the half extents, shrinking them if the sprite would cover too much of the screen, then
 * culls by the result, and only then appends vertices and indices. The closing AddStreamItem call
 * passes where those indices start, along with style and centre.
 */
#include "platform/render/SpriteRenderer.hpp"

#include "platform/object/Transform.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <algorithm>

namespace platform {

void SpriteRenderer::Describe(TypeInfo<SpriteRenderer>& t) {
    t.Field("Sprite", &SpriteRenderer::Sprite);
    t.Field("Color", &SpriteRenderer::Color);
    t.Field("Size", &SpriteRenderer::Size);
    t.Field("Billboard", &SpriteRenderer::Billboard);
    t.Field("FlipX", &SpriteRenderer::FlipX);
    t.Field("FlipY", &SpriteRenderer::FlipY);
    t.Field("SortingOrder", &SpriteRenderer::SortingOrder);
    t.Field("MaxScreenHeight", &SpriteRenderer::MaxScreenHeight);
}

void SpriteRenderer::Submit(ViewBuilder& builder) const {
    if (builder.ShadowPass()) return;
    const Transform& t = transform();
    const glm::vec3 centre = t.Position();
    const glm::vec3 scale = t.LossyScale();
    // Absolute values keep the extents positive under a mirrored scale, which the height test
    // below relies on.
    glm::vec2 half = Size * glm::vec2(std::abs(scale.x), std::abs(scale.y)) * 0.5f;
    const CameraView& view = builder.View();
    if (MaxScreenHeight > 0.0f) {
        // Projection[1][1] is 1 / tan(half the vertical field of view): screen heights per metre at depth 1.
        const float depth = builder.DepthOf(centre);
        // A limit on half the height: 0.5 at depth 2 with a projection term of 1 gives 1, so 2 of
        // the 4 metres visible there. At or behind the camera it is 0, which drops the sprite.
        const float limit = MaxScreenHeight * std::max(depth, 0.0f) / std::max(view.Projection[1][1], 1e-6f);
        if (half.y > limit) half *= limit / half.y;
        if (half.y <= 1e-5f) return;
    }
    if (!builder.Visible(centre, glm::length(half))) return;
    const glm::vec3 right = (Billboard ? view.Right : t.Right()) * half.x;
    const glm::vec3 up = (Billboard ? view.Up : t.Up()) * half.y;

    const Material& material = SharedMaterial();
    const glm::vec4 colour = Color * material.EffectiveColor();
    const float u0 = FlipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = FlipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    auto& v = builder.StreamVertices();
    auto& idx = builder.StreamIndices();
    // Taken before the pushes, since indices count from the start of the shared buffer: with 8
    // vertices present, the triangles are 8, 10, 9 and 8, 11, 10.
    const auto base = static_cast<std::uint32_t>(v.size());
    const auto first = static_cast<std::uint32_t>(idx.size());
    v.push_back({centre - right - up, {u0, v0}, colour});
    v.push_back({centre + right - up, {u1, v0}, colour});
    v.push_back({centre + right + up, {u1, v1}, colour});
    v.push_back({centre - right + up, {u0, v1}, colour});
    idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});

    StreamStyle style;
    style.MaterialPtr = &material;
    style.TexturePtr = Sprite ? Sprite.get() : material.MainTexture.get();
    style.Order = SortingOrder;
    builder.AddStreamItem(first, style, centre, *this);
}

} // namespace platform
