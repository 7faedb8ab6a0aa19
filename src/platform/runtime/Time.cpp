#include "platform/runtime/Time.hpp"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double realDelta) {
    unscaledDelta = std::clamp(realDelta, 0.0, MaximumDeltaTime);
    delta = unscaledDelta * scale;
    time += delta;
    unscaled += realDelta > 0 ? realDelta : 0.0;
    accumulator += delta;
    ++frame;
}

bool Time::NextFixedStep() {
    // A tiny tolerance keeps 1/50 s steps from slipping a frame through rounding.
    if (accumulator + 1e-9 < fixedDelta) {
        inFixedStep = false;
        return false;
    }
    accumulator -= fixedDelta;
    if (accumulator < 0) accumulator = 0;
    fixedTime += fixedDelta;
    inFixedStep = true;
    return true;
}

} // namespace platform
