#pragma once
// LineRenderer: a polyline drawn as a ribbon (a triangle strip), unlit. Points are in world
// space, or in the transform's space when UseWorldSpace is off. Blended when its material
// is or when either end of the colour gradient is translucent.

#include "platform/render/LineStrip.hpp"
#include "platform/render/Renderer.hpp"

#include <vector>

namespace platform {

class LineRenderer : public Renderer {
  public:
    std::vector<glm::vec3> Points;
    bool UseWorldSpace = true;
    float StartWidth = 0.1f; // metres
    float EndWidth = 0.1f;
    glm::vec4 StartColor{1.0f};
    glm::vec4 EndColor{1.0f};
    Gradient ColorGradient; // along the line, start to end; when not empty it replaces the two colours
    LineAlignment Alignment = LineAlignment::View;
    LineTextureMode TextureMode = LineTextureMode::Stretch;

    LineRenderer() { CastShadows = false; }
    static void Describe(TypeInfo<LineRenderer>& t);

    int PositionCount() const { return static_cast<int>(Points.size()); }
    void SetPositionCount(int count) { Points.resize(count > 0 ? static_cast<std::size_t>(count) : 0); }
    void SetPosition(int index, const glm::vec3& point);
    void SetPositions(std::vector<glm::vec3> points) { Points = std::move(points); }
    // The colour at `s` (0 start, 1 end) before the material's tint.
    glm::vec4 ColorAt(float s) const;
    std::vector<glm::vec3> WorldPoints() const;
    LineStyle Style() const;

    void Submit(ViewBuilder& builder) const override;
};

} // namespace platform
