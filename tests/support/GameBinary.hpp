#pragma once
// Runs the real game binary as a player's shell would, capturing what it prints.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct BinaryRun {
    int Status = -1;    // the exit status; -1 when it did not exit normally
    std::string Output; // standard output and standard error together
};

// `prefix` (environment settings, a wrapper such as xvfb-run) and `args` are made by the test,
// never taken from outside.
inline BinaryRun RunGameBinary(const std::string& prefix, const std::string& args) {
    const std::string command = prefix + " " + std::string(BABYCARE_BINARY) + " " + args + " 2>&1";
    BinaryRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        r.Output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace testing_support
