/*
 * Maps a blend's progress, 0 to 1, to the weight of the incoming camera, by a fixed formula or by
 * a curve of points. The camera brain passes in elapsed time over blend time and mixes its two
 * views by the result.
 */
#include "platform/camera/CameraBlend.hpp"

#include <algorithm>

namespace platform {

void CameraBlendDefinition::Describe(TypeInfo<CameraBlendDefinition>& t) {
    t.Field("Style", &CameraBlendDefinition::Style);
    t.Field("Time", &CameraBlendDefinition::Time);
    t.Field("CustomCurve", &CameraBlendDefinition::CustomCurve);
}

float CameraBlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (Style) {
    case BlendStyle::Cut:
        return 1.0f;
    case BlendStyle::EaseInOut:
        return t * t * (3.0f - 2.0f * t);
    case BlendStyle::EaseIn:
        return t * t;
    case BlendStyle::EaseOut:
        // Mirror of EaseIn: at t = 0.5 this gives 0.75 where EaseIn gives 0.25.
        return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::HardIn:
        return t * t * t;
    case BlendStyle::HardOut:
        return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    case BlendStyle::Linear:
        return t;
    case BlendStyle::Custom: {
        if (CustomCurve.empty()) return t;
        // Outside the curve's points the nearest end point's weight holds.
        if (t <= CustomCurve.front().x) return std::clamp(CustomCurve.front().y, 0.0f, 1.0f);
        for (std::size_t i = 1; i < CustomCurve.size(); ++i) {
            const glm::vec2 a = CustomCurve[i - 1], b = CustomCurve[i];
            if (t <= b.x) {
                // With points (0, 0) and (0.5, 0.8), t = 0.25 gives u = 0.5 and a weight of 0.4.
                const float u = b.x > a.x ? (t - a.x) / (b.x - a.x) : 1.0f;
                return std::clamp(a.y + (b.y - a.y) * u, 0.0f, 1.0f);
            }
        }
        return std::clamp(CustomCurve.back().y, 0.0f, 1.0f);
    }
    }
    return t;
}

} // namespace platform
