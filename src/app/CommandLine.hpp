#pragma once
// The babycare command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool Help = false;
    bool Headless = false;
    bool CheckContent = false;
    std::optional<long> Frames;
    std::string Scene;
    std::optional<int> Level;          // --level N: stored in "Activity" before the first scene loads
    std::optional<std::uint32_t> Seed; // --seed N: the game's random choices start from N
    std::string ContentDir;
    std::string DataDir;
    std::string InputFile;  // scripted input to play instead of the devices' silence
    std::string RecordFile; // where to write what the player does, as scripted input
    int WindowWidth = 1280; // --windowed WxH
    int WindowHeight = 720;
    bool Fullscreen = false;
    std::string Screenshot;  // PNG of the last frame (windowed runs)
    bool FrameStats = false; // windowed runs: unpaced, print frame rate and draw calls at the end
};

// Parses argv; false with a message in `error` for a bad command line.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
const char* UsageText();

} // namespace app
