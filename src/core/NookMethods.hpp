#pragma once
// Nook::NookMethods: small helpers shared across the game.

#include "platform/object/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace Nook {

class NookMethods {
  public:
    // Copies AlighTo's world position and rotation onto target, in one step.
    static void Align(platform::Transform* target, const platform::Transform* AlighTo) {
        if (target && AlighTo) target->SetPositionAndRotation(AlighTo->Position(), AlighTo->Rotation());
    }
    // Frame-rate independent exponential approach: lerp(source, target, 1 - e^(-speed * dt)),
    // the factor clamped to [0, 1].
    static float Damp(float source, float target, float speed, float dt) {
        const float t = std::clamp(1.0f - std::exp(-speed * dt), 0.0f, 1.0f);
        return source + (target - source) * t;
    }
    template <class T> static T BoolCondition(bool Condition, T p, T n) { return Condition ? p : n; }
};

} // namespace Nook
