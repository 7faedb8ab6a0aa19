#include "platform/render/LineRenderer.hpp"

#include "platform/object/Transform.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <algorithm>

namespace platform {

void LineRenderer::Describe(TypeInfo<LineRenderer>& t) {
    t.Field("Points", &LineRenderer::Points);
    t.Field("UseWorldSpace", &LineRenderer::UseWorldSpace);
    t.Field("StartWidth", &LineRenderer::StartWidth);
    t.Field("EndWidth", &LineRenderer::EndWidth);
    t.Field("StartColor", &LineRenderer::StartColor);
    t.Field("EndColor", &LineRenderer::EndColor);
    t.Field("ColorGradient", &LineRenderer::ColorGradient);
    t.Field("Alignment", &LineRenderer::Alignment);
    t.Field("TextureMode", &LineRenderer::TextureMode);
    t.Operation("SetPositionCount", &LineRenderer::SetPositionCount);
}

void LineRenderer::SetPosition(int index, const glm::vec3& point) {
    if (index >= 0 && static_cast<std::size_t>(index) < Points.size())
        Points[static_cast<std::size_t>(index)] = point;
}

std::vector<glm::vec3> LineRenderer::WorldPoints() const {
    if (UseWorldSpace) return Points;
    std::vector<glm::vec3> out;
    out.reserve(Points.size());
    const Transform& t = transform();
    for (const glm::vec3& p : Points)
        out.push_back(t.TransformPoint(p));
    return out;
}

glm::vec4 LineRenderer::ColorAt(float s) const {
    return ColorGradient.Empty() ? glm::mix(StartColor, EndColor, s) : ColorGradient.Evaluate(s);
}

LineStyle LineRenderer::Style() const {
    LineStyle s;
    s.StartWidth = StartWidth;
    s.EndWidth = EndWidth;
    s.StartColor = StartColor;
    s.EndColor = EndColor;
    s.ColorGradient = &ColorGradient;
    s.Alignment = Alignment;
    s.TextureMode = TextureMode;
    return s;
}

void LineRenderer::Submit(ViewBuilder& builder) const {
    if (builder.ShadowPass() || Points.size() < 2) return;
    const std::vector<glm::vec3> points = WorldPoints();
    glm::vec3 lo = points.front(), hi = points.front();
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float widest = std::max(StartWidth, EndWidth);
    if (!builder.Visible((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + widest)) return;

    const Material& material = SharedMaterial();
    LineStyle style = Style();
    style.Tint = material.EffectiveColor();
    const auto first = static_cast<std::uint32_t>(builder.StreamIndices().size());
    BuildLineStrip(points, style, builder.View().Position, transform().Forward(), builder.StreamVertices(),
                   builder.StreamIndices());
    StreamStyle draw;
    draw.MaterialPtr = &material;
    const bool translucent = ColorGradient.Empty() ? std::min(StartColor.a, EndColor.a) < 0.999f
                                                   : ColorGradient.MinimumAlpha() < 0.999f;
    draw.Blended = material.IsBlended() || translucent;
    builder.AddStreamItem(first, draw, (lo + hi) * 0.5f, *this);
}

} // namespace platform
