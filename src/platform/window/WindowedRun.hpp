#pragma once
// The windowed frame loop: a window, the GL backend on the engine's render system, the
// event pump, real frame times and the frame limiter at the engine's target frame rate.

#include "platform/window/Window.hpp"

#include <string>

namespace platform {

class Engine;

struct WindowedRunResult {
    bool Opened = false; // false: no window or no GL; nothing ran, run headless instead
    long Frames = 0;     // frames played
};

// Plays until the engine quits or `frames` frames have run (negative: no limit). With a
// `screenshot` path, the last frame (or the first, without a limit) is written there as PNG.
// The engine's render system goes back to the null backend before the window closes.
WindowedRunResult RunWindowedFrames(Engine& engine, const WindowOptions& options, long frames,
                                    const std::string& screenshot = {});

} // namespace platform
