#pragma once
// Blend definitions: how the camera brain moves from one virtual camera to the next.

#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

enum class BlendStyle { Cut, EaseInOut, EaseIn, EaseOut, HardIn, HardOut, Linear, Custom };

template <> struct EnumNames<BlendStyle> {
    static constexpr const char* const Values[] = {"Cut",    "EaseInOut", "EaseIn", "EaseOut",
                                                   "HardIn", "HardOut",   "Linear", "Custom"};
    static constexpr const char* const* Names = Values;
    static constexpr int Count = 8;
};

struct CameraBlendDefinition {
    BlendStyle Style = BlendStyle::EaseInOut;
    float Time = 2.0f; // seconds
    // Custom: points (t, weight) with t and weight in 0..1, in increasing t.
    std::vector<glm::vec2> CustomCurve;

    static void Describe(TypeInfo<CameraBlendDefinition>& t);
    // Weight of the incoming camera at `t` (0..1 of the blend's time).
    float Evaluate(float t) const;
    bool IsCut() const { return Style == BlendStyle::Cut || Time <= 0.0f; }
};

} // namespace platform
