/*
 * Shares a blend parameter out among the children of a blend tree. The 1D form finds the two
 * thresholds around the value, while the 2D form gives each point a raw weight and then divides by
 * the total. No state is kept, and the caller's buffer must hold at least one entry per child.
 */
#include "platform/animation/BlendWeights.hpp"

#include <algorithm>
#include <limits>

namespace platform {

void BlendWeights1D(std::span<const float> thresholds, float value, std::span<float> weights) {
    const std::size_t n = thresholds.size();
    std::fill(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
    if (n == 0) return;
    if (value <= thresholds[0]) {
        weights[0] = 1.0f;
        return;
    }
    if (value >= thresholds[n - 1]) {
        weights[n - 1] = 1.0f;
        return;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Earlier pairs were passed because the value lies above them, so the divisor below is
        // positive. Thresholds 0, 2, 6 and value 3 give t = 0.25 and weights 0, 0.75, 0.25.
        if (value > thresholds[i + 1]) continue;
        const float t = (value - thresholds[i]) / (thresholds[i + 1] - thresholds[i]);
        weights[i] = 1.0f - t;
        weights[i + 1] = t;
        return;
    }
}

void BlendWeights2D(std::span<const glm::vec2> points, glm::vec2 value, std::span<float> weights) {
    const std::size_t n = points.size();
    if (n == 0) return;
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        float w = 1.0f;
        const glm::vec2 toValue = value - points[i];
        for (std::size_t j = 0; j < n && w > 0.0f; ++j) {
            if (j == i) continue;
            const glm::vec2 edge = points[j] - points[i];
            const float len2 = glm::dot(edge, edge);
            // Coinciding points have no direction between them and would divide by zero.
            if (len2 <= 0.0f) continue;
            // The quotient is how far the value has gone from point i towards point j: halfway
            // leaves 0.5.
            w = std::min(w, 1.0f - glm::dot(toValue, edge) / len2);
        }
        weights[i] = std::max(w, 0.0f);
        total += weights[i];
    }
    if (total > 1e-6f) {
        for (std::size_t i = 0; i < n; ++i)
            weights[i] /= total;
        return;
    }
    // Only reachable through degenerate layouts: give everything to the nearest point.
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = value - points[i];
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            nearest = i;
        }
        weights[i] = 0.0f;
    }
    weights[nearest] = 1.0f;
}

} // namespace platform
