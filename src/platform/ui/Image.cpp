/*
 * Draws a sprite or a plain rectangle, whole or in part. Draw settles the colour, texture and fill
 * amount, then either trims the node's rectangle for a straight fill and hands it to DrawPart, or
 * hands a partial radial fill to DrawRadial. Both work in node space and convert to pixels and
 * texture coordinates at the last step.
 */
#include "platform/ui/Image.hpp"

#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiDraw.hpp"
#include "platform/ui/UiLayout.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Texture coordinates of a node-space point: (0,0) is the image's top-left.
glm::vec2 UvOf(const RectF& full, const glm::vec2& p) {
    const glm::vec2 size = glm::max(full.Size(), glm::vec2(1e-6f));
    // Node space has y up but v runs down from the top row, so the rectangle's top edge gives v =
    // 0.
    return {(p.x - full.Min.x) / size.x, 1.0f - (p.y - full.Min.y) / size.y};
}

// Texture coordinates are taken against the full rectangle rather than the part, so a fill crops
// the sprite instead of squeezing it: a Horizontal fill of 0.25 from the left spans u 0 to 0.25.
void DrawPart(UiDrawContext& ctx, ImTextureID texture, const UiNode& node, const RectF& part, ImU32 color) {
    const RectF& full = node.Rect;
    const std::array<glm::vec2, 4> local = {part.Min, glm::vec2(part.Max.x, part.Min.y), part.Max,
                                            glm::vec2(part.Min.x, part.Max.y)};
    std::array<glm::vec2, 4> pixels, uvs;
    for (int i = 0; i < 4; ++i) {
        pixels[i] = node.ToPixel(local[i]);
        uvs[i] = UvOf(full, local[i]);
    }
    DrawUiQuad(*ctx.List, texture, pixels, uvs, color);
}

// The radial sweep as a fan: the rim follows the rectangle's edges, so it only needs points
// where the sweep starts, ends, and passes a corner.
void DrawRadial(UiDrawContext& ctx, ImTextureID texture, const UiNode& node, float amount, int origin,
                bool clockwise, ImU32 color) {
    constexpr float Turn = glm::two_pi<float>();
    const float starts[4] = {-0.25f * Turn, 0.0f, 0.25f * Turn, 0.5f * Turn};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * Turn;
    std::vector<float> offsets = {0.0f, sweep};
    for (int k = 0; k < 4; ++k) {
        const float corner = (0.125f + 0.25f * static_cast<float>(k)) * Turn;
        // Distance from the start to this corner along the sweep. fmod keeps the sign, hence the
        // added turn: origin 0 clockwise starts at -90 degrees, so the corner at 45 gives -135,
        // then 225.
        float offset = std::fmod(direction * (corner - start), Turn);
        if (offset < 0.0f) offset += Turn;
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    // Corners were found in angle order, but the fan needs its rim in sweep order.
    std::sort(offsets.begin(), offsets.end());
    const glm::vec2 center = node.Rect.Center();
    const glm::vec2 half = node.Rect.Size() * 0.5f;
    std::vector<glm::vec2> rim, uvs;
    for (float offset : offsets) {
        const float a = start + direction * offset;
        glm::vec2 d(std::cos(a), std::sin(a));
        // Scales the direction until it touches the edge of a square from -1 to 1, so 45 degrees
        // becomes (1, 1) and lands on the rectangle's corner whatever its proportions.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec2 local = center + d * half;
        rim.push_back(node.ToPixel(local));
        uvs.push_back(UvOf(node.Rect, local));
    }
    DrawUiFan(*ctx.List, texture, node.ToPixel(center), UvOf(node.Rect, center), rim, uvs, color);
}

} // namespace

void Image::Describe(TypeInfo<Image>& t) {
    t.Field("Sprite", &Image::Sprite);
    t.Field("FillMethod", &Image::Fill);
    t.Field("FillAmount", &Image::FillAmount);
    t.Field("FillOrigin", &Image::FillOrigin);
    t.Field("FillClockwise", &Image::FillClockwise);
    t.Operation("SetFillAmount", &Image::SetFillAmount);
    t.Operation("SetSprite", &Image::SetSprite);
}

void Image::SetFillAmount(float amount) {
    FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiDrawContext& ctx, const UiNode& node) const {
    const glm::vec4 rgba = DrawColor(node.Alpha);
    if (rgba.a <= 0.0f || node.Rect.Empty()) return;
    const ImU32 color = ToImColor(rgba);
    const SpriteTexture* sprite = ctx.Sprites ? ctx.Sprites->Get(Sprite) : nullptr;
    const ImTextureID texture = sprite ? sprite->Id : nullptr;
    // Clamped again here because FillAmount is a public field that can be set without
    // SetFillAmount.
    const float amount = Fill == FillMethod::None ? 1.0f : std::clamp(FillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    RectF part = node.Rect;
    const glm::vec2 size = part.Size();
    switch (Fill) {
    case FillMethod::None:
        break;
    case FillMethod::Horizontal:
        if (FillOrigin == 1)
            part.Min.x = part.Max.x - size.x * amount;
        else
            part.Max.x = part.Min.x + size.x * amount;
        break;
    case FillMethod::Vertical:
        if (FillOrigin == 1)
            part.Min.y = part.Max.y - size.y * amount;
        else
            part.Max.y = part.Min.y + size.y * amount;
        break;
    case FillMethod::Radial360:
        // A full radial fill needs no fan and goes on to the plain quad.
        if (amount < 1.0f) return DrawRadial(ctx, texture, node, amount, FillOrigin, FillClockwise, color);
        break;
    }
    DrawPart(ctx, texture, node, part, color);
}

} // namespace platform
