#include "GameProcess.hpp"

#include "support/TestWorld.hpp"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

namespace {

// The peak resident memory of process `pid` so far, in kB (VmHWM), or -1 once it is gone.
long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The command line of process `pid`, its arguments each followed by a NUL.
std::string CommandLineOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// This process's environment with `changes` applied, as "NAME=value" texts.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& change : changes) {
        const bool remove = change.rfind('-', 0) == 0;
        const std::string name = remove ? change.substr(1) : change.substr(0, change.find('='));
        env.erase(std::remove_if(env.begin(), env.end(),
                                 [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; }),
                  env.end());
        if (!remove) env.push_back(change);
    }
    return env;
}

} // namespace

std::string BenchBinary() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return {};
    return std::string(self, static_cast<std::size_t>(n));
}

std::string GameBinary() {
    const std::string self = BenchBinary();
    return self.empty() ? self : (std::filesystem::path(self).parent_path() / "babycare").string();
}

// The kernel's maxrss of a forked child starts from this process's size, so the child's own
// high-water mark is read from /proc while it runs; it only grows, so the last reading is the
// peak. Everything the child needs is made before the fork, which then only redirects and
// executes.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    return RunProgram(GameBinary(), args, environment);
}

GameRun RunProgram(const std::string& game, const std::vector<std::string>& args,
                   const std::vector<std::string>& environment) {
    GameRun run;
    const testing_support::TempDir out;
    const std::string outFile = out.File("output.txt");
    std::vector<std::string> argStrings = {game};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    const std::vector<std::string> envStrings = EnvironmentWith(environment);
    std::string commandLine;
    for (const std::string& a : argStrings)
        commandLine += a + '\0';
    std::vector<char*> argv, envp;
    for (const std::string& a : argStrings)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : envStrings)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execve(game.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    long peak = -1;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return run;
        // Before the exec the child is still a copy of this process: wait for the program (which
        // may be this one again, so its exec is told by the new process's command line).
        char exe[4096];
        const ssize_t len = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), exe, sizeof exe - 1);
        if (len > 0 && std::string(exe, static_cast<std::size_t>(len)) == game &&
            CommandLineOf(pid) == commandLine)
            peak = std::max(peak, PeakKilobytes(pid));
        usleep(500);
    }
    run.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.Exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (peak >= 0) run.PeakMegabytes = static_cast<double>(peak) / 1024.0;
    std::ostringstream text;
    text << std::ifstream(outFile).rdbuf();
    run.Output = text.str();
    return run;
}

} // namespace bench
