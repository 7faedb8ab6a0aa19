#pragma once
// Time of one engine: scaled and unscaled frame times, the fixed step and the time scale.
// Within FixedUpdate, DeltaTime() reads the fixed step, like game code expects.

#include <cstdint>

namespace platform {

class Time {
  public:
    static constexpr double DefaultFixedDeltaTime = 0.02;
    static constexpr double MaximumDeltaTime = 1.0 / 3.0; // longer frames are cut to this

    // Seconds of the current frame (scaled), or the fixed step during fixed updates.
    float DeltaTime() const {
        return inFixedStep ? static_cast<float>(fixedDelta) : static_cast<float>(delta);
    }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta); }
    float FixedDeltaTime() const { return static_cast<float>(fixedDelta); }
    void SetFixedDeltaTime(double seconds) { fixedDelta = seconds > 1e-4 ? seconds : 1e-4; }
    // Scaled seconds since start, at the beginning of this frame (the fixed time in fixed steps).
    double TimeSinceStart() const { return inFixedStep ? fixedTime : time; }
    double FixedTime() const { return fixedTime; }
    double UnscaledTime() const { return unscaled; }
    double RealtimeSinceStartup() const { return unscaled; }
    float TimeScale() const { return static_cast<float>(scale); }
    void SetTimeScale(float s) { scale = s < 0.0f ? 0.0f : s; }
    std::uint64_t FrameCount() const { return frame; }
    bool InFixedStep() const { return inFixedStep; }

    // Engine side.
    void BeginFrame(double realDelta);
    // Returns true while another fixed step is due; advances fixed time by one step.
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep = false; }

  private:
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double fixedDelta = DefaultFixedDeltaTime;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaled = 0.0;
    double scale = 1.0;
    double accumulator = 0.0;
    std::uint64_t frame = 0;
    bool inFixedStep = false;
};

} // namespace platform
