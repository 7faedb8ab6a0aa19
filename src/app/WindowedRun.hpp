#pragma once
// The windowed host loop: a window, the GL backend on the engine's render system, the event
// pump, frame times and the frame limiter.
//
// Frame time: a free play steps by the real time each frame took and is paced at the
// engine's target frame rate. A scripted or recorded play steps by the fixed frame time of
// headless runs (1/60 s), so that it reaches the same state as headless on any machine: a
// script alone is drawn as fast as the window allows, a recording is paced at 60 frames a
// second so the player plays in real time. Once a script has ended (and nothing is
// recorded) the play goes back to real time.

#include "platform/window/Window.hpp"

#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace app {

struct WindowedRunOptions {
    platform::WindowOptions Window;
    long Frames = -1;       // frames to play; negative: until the engine quits
    std::string Screenshot; // PNG of the last frame (or the first, without a limit)
    bool Recording = false; // fixed frame time, paced at 60 frames a second
    // Measures frame times and draw calls, with the frame limiter off and a wait for the GL
    // driver after each frame, so the figures show what a frame costs rather than the target
    // rate.
    bool FrameStats = false;
};

// What a --frame-stats run measured, over the frames after the first few (which compile
// shaders and upload buffers).
struct FrameStats {
    long Frames = 0;                  // frames measured
    double Seconds = 0.0;             // wall time they took
    std::vector<double> FrameSeconds; // each frame, from one frame's start to the next
    double ShadowDraws = 0.0;         // draw calls per frame, averaged
    double SceneDraws = 0.0;
    double OverlayDraws = 0.0;
};

struct WindowedRunResult {
    bool Opened = false; // false: no window or no GL; nothing ran, run headless instead
    long Frames = 0;     // frames played
    FrameStats Stats;    // with FrameStats only
};

// "babycare: 45.2 fps over 240 frames ..." for the end-of-run summary.
std::string DescribeFrameStats(const FrameStats& stats);

// Plays until the engine quits or the frames have run. The engine's render system goes back
// to the null backend before the window closes.
WindowedRunResult RunWindowedFrames(platform::Engine& engine, const WindowedRunOptions& options);

} // namespace app
