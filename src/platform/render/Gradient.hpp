#pragma once
// Gradient: a colour that changes along 0..1, given by colour keys and alpha keys, each
// at its own time. Between two keys the value is linear; before the first key and after the
// last it holds. No colour keys read white, no alpha keys read opaque.
//
// Scene form: {"ColorKeys": [{"Color": [1, 0, 0], "Time": 0}, ...],
//              "AlphaKeys": [{"Alpha": 1, "Time": 0}, ...]}; keys may come in any order.

#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace platform {

struct GradientColorKey {
    glm::vec3 Color{1.0f}; // linear RGB, 0..1
    float Time = 0.0f;     // 0..1 along the gradient
    static void Describe(TypeInfo<GradientColorKey>& t);
};

struct GradientAlphaKey {
    float Alpha = 1.0f; // 0..1
    float Time = 0.0f;  // 0..1 along the gradient
    static void Describe(TypeInfo<GradientAlphaKey>& t);
};

struct Gradient {
    std::vector<GradientColorKey> ColorKeys;
    std::vector<GradientAlphaKey> AlphaKeys;

    static void Describe(TypeInfo<Gradient>& t);

    bool Empty() const { return ColorKeys.empty() && AlphaKeys.empty(); }
    glm::vec4 Evaluate(float time) const;
    // The lowest alpha anywhere along the gradient.
    float MinimumAlpha() const;
};

} // namespace platform
