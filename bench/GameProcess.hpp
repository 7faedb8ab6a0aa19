#pragma once
// The game binary (built next to this benchmark program) run as a process of its own, so
// that nothing the benchmarks allocated counts against it, and measured from outside: the
// wall time from launch to exit and the peak resident memory.

#include <string>
#include <vector>

namespace bench {

struct GameRun {
    bool Exited = false;         // ran and exited with status 0
    double WallSeconds = 0.0;    // from the fork to the exit, seconds
    double PeakMegabytes = -1.0; // the game's peak resident memory (VmHWM); -1 when never read
    std::string Output;          // what the game wrote to stdout and stderr
};

// The game binary next to this program.
std::string GameBinary();

// Runs the game with `args` and waits for it. `environment` changes the game's environment
// only: "NAME=value" sets a variable, "-NAME" removes it.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The same for any program given by its path (this benchmark program itself, to run one of
// its benchmarks alone).
GameRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment = {});

// This benchmark program.
std::string BenchBinary();

} // namespace bench
