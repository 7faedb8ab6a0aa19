#pragma once
// FrameLimiter: paces windowed frames to a target rate in software, because swap intervals
// do not pace frames everywhere (virtual and offscreen displays ignore them).

#include <chrono>

namespace platform {

class FrameLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until one frame at `fps` (60 when not positive) after the previous deadline. A
    // frame that ran late starts a new schedule instead of hurrying the next ones.
    void Wait(int fps);
    void Reset() { started = false; }

  private:
    Clock::time_point deadline;
    bool started = false;
};

} // namespace platform
