/*
 * Forks two child processes that repeatedly save different contents to one path while the parent
 * keeps reading it. The parent counts reads that match neither writer's whole contents, collects
 * both exit codes, then lists the folder for leftovers.
 */
#include "support/TestWorld.hpp"

#include "platform/fs/AtomicFile.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Two copies of the game on one data folder save the same file at the same time: whatever
// is installed is one writer's whole contents, and neither writer's save fails.
TEST(AtomicFile, TwoProcessesWritingOneFileNeverInstallAMix) {
    TempDir dir;
    const std::string file = dir.File("settings.json");
    // The two texts differ in both letter and length, so a shortened file or a blend of the two
    // equals neither.
    const std::string contents[] = {std::string(64 * 1024, 'a'), std::string(100 * 1024, 'b')};
    std::vector<pid_t> writers;
    for (const std::string& mine : contents) {
        const pid_t child = ::fork();
        // The child reports through its exit code and leaves with _exit, so it never runs the
        // parent's remaining checks or exit handlers.
        if (child == 0) {
            bool ok = true;
            std::string error;
            for (int round = 0; round < 100 && ok; ++round)
                ok = WriteFileAtomically(file, mine, error);
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(child);
    }
    int mixed = 0;
    auto check = [&] {
        std::ifstream in(file, std::ios::binary);
        // Before the first install there is no file to open, which is not a mix.
        if (!in) return;
        std::stringstream buffer;
        buffer << in.rdbuf();
        if (buffer.str() != contents[0] && buffer.str() != contents[1]) ++mixed;
    };
    for (std::size_t running = writers.size(); running > 0;) {
        check();
        int status = 0;
        // WNOHANG returns 0 while both writers are still busy, so the loop goes straight back to
        // reading.
        if (::waitpid(-1, &status, WNOHANG) > 0) {
            --running;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer's save failed";
        }
    }
    check();
    EXPECT_EQ(mixed, 0) << "reads that saw neither writer's whole file";
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.json"}) << "no temporary file is left behind";
}
