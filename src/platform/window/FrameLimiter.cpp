/*
 * Paces a loop by sleeping until deadlines one period apart.
 */
#include "platform/window/FrameLimiter.hpp"

#include <thread>

namespace platform {

void FrameLimiter::Wait(int fps) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)));
    const auto now = Clock::now();
    if (!started) {
        started = true;
        deadline = now;
    }
    // Steps from the old deadline, not from now, so small oversleeps do not add up.
    deadline += period;
    if (deadline < now) {
        deadline = now;
        return;
    }
    std::this_thread::sleep_until(deadline);
}

} // namespace platform
