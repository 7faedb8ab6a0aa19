// The windowed host loop, run in a real window (offscreen GL, no X server needed): a
// scripted and recorded play steps by the fixed frame time, so its recording plays back
// headless, on a screen of the window's size, to the same state.

#include "support/GameBinary.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {

using Result = testing_support::BinaryRun;

Result RunBinary(const std::string& prefix, const std::string& args) {
    return testing_support::RunGameBinary(prefix, args);
}

std::string MotherLine(const std::string& output) {
    const std::size_t at = output.find("babycare: mother at ");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

} // namespace

TEST(WindowedRun, AScriptedPlayRecordedInAWindowReplaysHeadlessToTheSameState) {
    TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    const std::string pickUp = std::string(BABYCARE_SOURCE_DIR) + "/tests/e2e/HousePickUpBottle.input";
    const std::string recording = dir.File("window.input");
    const Result windowed =
        RunBinary("env -u DISPLAY LSAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2",
                  "--scene Gameplay --windowed 1600x900 --frames 272 --input " + pickUp + " --record " +
                      recording + data);
    if (windowed.Output.find("APP: no window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here:\n" << windowed.Output;
    ASSERT_EQ(windowed.Status, 0) << windowed.Output;
    EXPECT_NE(windowed.Output.find("4.5 s of game time"), std::string::npos)
        << "272 frames of 1/60 s, however fast the window drew them:\n"
        << windowed.Output;
    const std::string line = MotherLine(windowed.Output);
    EXPECT_NE(line.find(") holding Bottle"), std::string::npos) << windowed.Output;

    std::ifstream file(recording);
    std::string header;
    std::getline(file, header);
    EXPECT_NE(header.find("on a 1600x900 screen"), std::string::npos) << header;
    // The headless run is given the window's size, as the recording's header asks.
    const Result replayed =
        RunBinary("", "--headless --scene Gameplay --windowed 1600x900 --input " + recording + data);
    ASSERT_EQ(replayed.Status, 0) << replayed.Output;
    EXPECT_EQ(MotherLine(replayed.Output), line) << replayed.Output;
}
