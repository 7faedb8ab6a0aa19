#pragma once
// Blend tree weights. Both functions write one weight per child into `weights`; the weights
// are >= 0 and sum to 1 (an empty tree writes nothing).

#include <glm/glm.hpp>

#include <span>

namespace platform {

// Piecewise linear between neighbouring thresholds (increasing); beyond the ends the end
// child takes all.
void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights);

// Gradient band interpolation over points on a plane: child i's influence falls linearly
// from 1 at its point to 0 at the perpendicular bisecting band towards each other point,
// and the smallest of those is its raw weight. At a child's point that child alone counts;
// outside the points the nearest ones keep sharing. Works for any layout of distinct points.
void BlendWeights2D(std::span<const glm::vec2> points, glm::vec2 value, std::span<float> weights);

} // namespace platform
