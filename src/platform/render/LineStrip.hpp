#pragma once
// The triangle strip of a line: two vertices per point, to the left and right of the path,
// with the width and colour interpolated by distance along the line.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/render/Gradient.hpp"
#include "platform/render/RenderFrame.hpp"

#include <vector>

namespace platform {

enum class LineAlignment {
    View,       // the strip turns to face the camera
    TransformZ, // the strip lies across the transform's Z axis (flat, like a decal)
};
enum class LineTextureMode {
    Stretch, // U runs 0..1 over the whole line
    Tile,    // U counts metres along the line, so the texture repeats every metre
};

namespace detail {
inline constexpr const char* LineAlignmentNames[] = {"View", "TransformZ"};
inline constexpr const char* LineTextureModeNames[] = {"Stretch", "Tile"};
} // namespace detail
template <> struct EnumNames<LineAlignment> {
    static constexpr const char* const* Names = detail::LineAlignmentNames;
    static constexpr int Count = 2;
};
template <> struct EnumNames<LineTextureMode> {
    static constexpr const char* const* Names = detail::LineTextureModeNames;
    static constexpr int Count = 2;
};

struct LineStyle {
    float StartWidth = 0.1f; // metres
    float EndWidth = 0.1f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    const Gradient* ColorGradient = nullptr; // when set and not empty, replaces the two colours
    glm::vec4 Tint{1.0f};                    // multiplies every colour (the material's)
    LineAlignment Alignment = LineAlignment::View;
    LineTextureMode TextureMode = LineTextureMode::Stretch;
};

// Appends the strip of `points` (world space) to `vertices` and its triangles to `indices`
// (absolute indices). `viewPosition` serves View alignment, `axis` (the transform's Z)
// TransformZ. Repeated points are skipped; fewer than two distinct points give nothing.
// Returns the number of points used.
std::size_t BuildLineStrip(const std::vector<glm::vec3>& points, const LineStyle& style,
                           const glm::vec3& viewPosition, const glm::vec3& axis,
                           std::vector<StreamVertex>& vertices, std::vector<std::uint32_t>& indices);

} // namespace platform
