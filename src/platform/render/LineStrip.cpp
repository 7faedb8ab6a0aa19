#include "platform/render/LineStrip.hpp"

namespace platform {

namespace {

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    const glm::vec3 other = std::abs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(v, other));
}

} // namespace

std::size_t BuildLineStrip(const std::vector<glm::vec3>& input, const LineStyle& style,
                           const glm::vec3& viewPosition, const glm::vec3& axis,
                           std::vector<StreamVertex>& vertices, std::vector<std::uint32_t>& indices) {
    std::vector<glm::vec3> points;
    points.reserve(input.size());
    for (const glm::vec3& p : input)
        if (points.empty() || glm::length(p - points.back()) > 1e-6f) points.push_back(p);
    if (points.size() < 2) return 0;

    std::vector<float> distance(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        distance[i] = distance[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = distance.back();

    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3& p = points[i];
        const glm::vec3 prev = points[i == 0 ? 0 : i - 1];
        const glm::vec3 next = points[i + 1 < points.size() ? i + 1 : i];
        const glm::vec3 tangent = glm::normalize(next - prev);
        glm::vec3 side;
        if (style.Alignment == LineAlignment::View) {
            side = glm::cross(tangent, viewPosition - p);
        } else {
            side = glm::cross(axis, tangent);
        }
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : AnyPerpendicular(tangent);

        const float s = total > 0.0f ? distance[i] / total : 0.0f;
        const float width = glm::mix(style.StartWidth, style.EndWidth, s);
        const glm::vec4 colour = style.Tint * (style.ColorGradient && !style.ColorGradient->Empty()
                                                   ? style.ColorGradient->Evaluate(s)
                                                   : glm::mix(style.StartColor, style.EndColor, s));
        const float u = style.TextureMode == LineTextureMode::Stretch ? s : distance[i];
        vertices.push_back({p - side * (width * 0.5f), {u, 0.0f}, colour});
        vertices.push_back({p + side * (width * 0.5f), {u, 1.0f}, colour});
    }
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i) {
        const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, c, b, d, c});
    }
    return points.size();
}

} // namespace platform
