#pragma once
// A play session: one engine with the game's content, run in a window or headless.

#include "platform/window/Window.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct SessionConfig {
    std::string ContentDir;
    std::string DataDir;
    std::string Scene;                 // empty: the first scene of the build
    std::optional<int> Level;          // stored in "Activity" before the first scene loads
    std::optional<std::uint32_t> Seed; // the mini-game's random aim, fixed for replays
    std::optional<long> Frames;
    // Scripted input to attach before the first frame; a headless run without Frames then
    // plays until the script ends.
    std::string InputFile;
    // Where to write what the player does (and the script plays) as scripted input.
    std::string RecordFile;
    bool Headless = true;
    platform::WindowOptions Window;
    std::string Screenshot;  // windowed runs only
    bool FrameStats = false; // windowed runs only: unpaced, frame rate and draw calls in the summary
    // Seconds of game time a headless run without --frames plays.
    double DemoSeconds = 10.0;
};

// Returns the process exit status: 0, 1 when the first scene cannot be loaded, or 2 when
// the input file cannot be read or the recording cannot be written.
//
// A run ends with a summary on standard output; its last line says where the player stands
// and what she holds, for example "babycare: mother at (1.25, 0.00, -3.50) holding Bottle"
// ("holding nothing" with free hands; "babycare: no mother in the scene" without a player).
int RunSession(const SessionConfig& config);

} // namespace app
