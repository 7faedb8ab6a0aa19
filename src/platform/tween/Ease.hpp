#pragma once
// Easing curves for tweens: the usual families (sine, quad, cubic, quart, quint, expo, circ,
// back, elastic, bounce) in their in, out and in-out forms. Every curve maps 0 to 0 and 1 to
// 1; back and elastic overshoot in between.

#include "platform/reflect/FieldCodec.hpp"

namespace platform {

// One family a line.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr const char* EaseNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
// clang-format on

template <> struct EnumNames<Ease> {
    static constexpr const char* const* Names = EaseNames;
    static constexpr int Count = static_cast<int>(sizeof(EaseNames) / sizeof(EaseNames[0]));
};

// The eased value of `t` (clamped to 0..1).
float Evaluate(Ease ease, float t);

} // namespace platform
