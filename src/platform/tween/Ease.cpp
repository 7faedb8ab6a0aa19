/*
 * Maps a progress of 0..1 to an eased value for each Ease curve. Evaluate clamps the input,
 * returns both ends exactly and then picks the formula; the power and bounce families share the
 * helpers above it. In-out curves join two half-size pieces at t = 0.5.
 */
#include "platform/tween/Ease.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float Pi = glm::pi<float>();

float PowIn(float t, float p) {
    return std::pow(t, p);
}
// The in curve turned by half a circle: it starts fast and slows towards 1.
float PowOut(float t, float p) {
    return 1.0f - std::pow(1.0f - t, p);
}
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 2, t = 0.5 gives 2 * 0.25 on the left
// and 1 - 0.5 on the right.
float PowInOut(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) * 0.5f;
}

// Four parabolas, each shifted to its own low point. As n is d squared, the first reaches 1 at t =
// 1/d; the next dips to 0.75 at 1.5/d and is back at 1 at 2/d, since 0.5 squared + 0.75 = 1. The
// later dips are shallower, to 0.9375 and 0.984375.
float BounceOut(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Curves that only approach their ends (expo, elastic) are pinned there exactly.
    if (t == 0.0f || t == 1.0f) return t;
    constexpr float Back = 1.70158f;
    constexpr float BackInOut = Back * 1.525f;
    // Sine factors for the elastic curves: with t * 10 one swing lasts 0.3 of the progress, and
    // with 20 * t in the in-out form 0.225.
    constexpr float Elastic = 2.0f * Pi / 3.0f;
    constexpr float ElasticInOut = 2.0f * Pi / 4.5f;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:
        return PowIn(t, 2);
    case Ease::OutQuad:
        return PowOut(t, 2);
    case Ease::InOutQuad:
        return PowInOut(t, 2);
    case Ease::InCubic:
        return PowIn(t, 3);
    case Ease::OutCubic:
        return PowOut(t, 3);
    case Ease::InOutCubic:
        return PowInOut(t, 3);
    case Ease::InQuart:
        return PowIn(t, 4);
    case Ease::OutQuart:
        return PowOut(t, 4);
    case Ease::InOutQuart:
        return PowInOut(t, 4);
    case Ease::InQuint:
        return PowIn(t, 5);
    case Ease::OutQuint:
        return PowOut(t, 5);
    case Ease::InOutQuint:
        return PowInOut(t, 5);
    case Ease::InExpo:
        // Near t = 0 this tends to 2^-10, about 0.001, and not to 0, which is why the ends are
        // returned early.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
    case Ease::InBack:
        // Leaves the 0..1 range: t = 0.5 gives about -0.088. Callers must accept values below 0
        // here and above 1 from OutBack.
        return (Back + 1.0f) * t * t * t - Back * t * t;
    case Ease::OutBack: {
        // u runs from -1 to 0, so the squared term lifts the curve above 1 before it settles: t =
        // 0.5 gives about 1.088.
        const float u = t - 1.0f;
        return 1.0f + (Back + 1.0f) * u * u * u + Back * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((BackInOut + 1.0f) * 2.0f * t - BackInOut)) * 0.5f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BackInOut + 1.0f) * (t * 2.0f - 2.0f) + BackInOut) +
                      2.0f) *
                         0.5f;
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * Elastic);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * Elastic) + 1.0f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticInOut)) *
                         0.5f
                   : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ElasticInOut)) *
                             0.5f +
                         1.0f;
    case Ease::InBounce:
        // The out bounce played backwards and upside down, so the small bounces come first.
        return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce:
        return BounceOut(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height: t = 0.25 takes
        // BounceOut(0.5) = 0.765625 and returns about 0.117.
        return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + BounceOut(2.0f * t - 1.0f)) * 0.5f;
    }
    // A value that matches no case eases linearly.
    return t;
}

} // namespace platform
