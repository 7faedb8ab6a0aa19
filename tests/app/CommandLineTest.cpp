/*
 * Checks the command line at two levels: the option parser is called directly, and the built game
 * is run as a separate process and judged by its exit status and printed text. Status 0 means
 * success, 1 broken content, and 2 bad arguments, an unusable input script or a recording that
 * cannot be written. Runs that play get a temporary data directory, so they leave nothing behind.
 * Broken content and input scripts are written on the spot, and messages are matched down to the
 * file and often the line.
 */
#include "support/GameBinary.hpp"
#include "support/TestWorld.hpp"

#include "app/CommandLine.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {

using Result = testing_support::BinaryRun;

Result RunBinary(const std::string& args) {
    return testing_support::RunGameBinary("", args);
}

} // namespace

TEST(CommandLine, ParsesOptionsAndRejectsBadOnes) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--headless", "--frames", "12", "--scene", "House", "--data-dir",
                                       "/tmp/x", "--level", "3", "--seed", "16"},
                                      o, error));
    EXPECT_TRUE(o.Headless);
    // Frames, level and seed are dereferenced because they are optional: without the option there
    // is no value to read.
    EXPECT_EQ(*o.Frames, 12);
    EXPECT_EQ(o.Scene, "House");
    EXPECT_EQ(*o.Level, 3);
    EXPECT_EQ(*o.Seed, 16u);
    // The list covers an option whose value is missing, negative numbers, text that is no number,
    // and an unknown option. "1e3" is refused too, so a count has to be written in plain digits.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"}, {"--frames", "-3"}, {"--frames", "1e3"}, {"--scene"},
        {"--bogus"},  {"--level"},        {"--level", "-1"},   {"--level", "two"},
        {"--seed"},   {"--seed", "-1"},   {"--seed", "x"}};
    for (const auto& args : bad) {
        app::Options x;
        EXPECT_FALSE(app::ParseCommandLine(args, x, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, ReadsTheWindowSizeFullscreenAndScreenshot) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--windowed", "800x600", "--screenshot", "shot.png"}, o, error))
        << error;
    EXPECT_EQ(o.WindowWidth, 800);
    EXPECT_EQ(o.WindowHeight, 600);
    EXPECT_FALSE(o.Fullscreen);
    EXPECT_EQ(o.Screenshot, "shot.png");
    // The same options object is used again, so this also shows that a later parse can turn
    // fullscreen on after a windowed one.
    ASSERT_TRUE(app::ParseCommandLine({"--fullscreen"}, o, error));
    EXPECT_TRUE(o.Fullscreen);
    // "12x12" has the right form and is still refused, so the size has a lower limit. The other
    // entries are malformed.
    for (const char* size : {"800", "800x", "x600", "800x600x2", "12x12", "wide"}) {
        app::Options x;
        EXPECT_FALSE(app::ParseCommandLine({"--windowed", size}, x, error)) << size;
        EXPECT_NE(error.find("--windowed"), std::string::npos) << size;
    }
}

TEST(CommandLine, HeadlessDemoRunsAndEnds) {
    TempDir data;
    // No frame count is given, so the run ends by itself after the default 600 frames. That is
    // 10.0 seconds at 60 frames a second.
    const Result r = RunBinary("--headless --data-dir " + data.Path().string());
    EXPECT_EQ(r.Status, 0) << r.Output;
    EXPECT_NE(r.Output.find("played 600 frames, 10.0 s of game time"), std::string::npos) << r.Output;
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "babycare.log"));
}

TEST(CommandLine, BrokenContentExitsWithStatusOneAndTheProblem) {
    TempDir content, data;
    content.Write("build.json", R"({"scenes": ["Start"]})");
    // The scene is valid JSON with a single fault, a component type that is not registered. The
    // message must lead to it through file, object and component.
    content.Write("scenes/Start.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    const Result run =
        RunBinary("--headless --content " + content.Path().string() + " --data-dir " + data.Path().string());
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Output.find("Start.json: A: component 'Nope': unknown component type 'Nope'"),
              std::string::npos)
        << run.Output;
    // The content check has to find the same problem without playing anything.
    const Result check = RunBinary("--check-content --content " + content.Path().string());
    EXPECT_EQ(check.Status, 1);
    EXPECT_NE(check.Output.find("unknown component type 'Nope'"), std::string::npos) << check.Output;
    const Result usage = RunBinary("--frames many");
    EXPECT_EQ(usage.Status, 2);
}

TEST(CommandLine, ABrokenBuildListStopsThePlayWithAMessageNamingBuildJson) {
    TempDir content, data;
    // The scene itself is fine, so any complaint can only come from the build list.
    content.Write("scenes/Start.json", R"({"objects": []})");
    // The cases are a list entry of the wrong type, an empty list and a syntax error. In the last
    // one the bracket after the stray comma is the 21st character, which gives the column in the
    // message.
    const struct {
        const char* build;
        const char* problem;
    } cases[] = {
        {R"({"scenes": ["Start", 5]})", "build.json: expected a scene name, got an integer"},
        {R"({"scenes": []})", "build.json: the build lists no scene"},
        {R"({"scenes": ["Start",]})", "build.json: not valid JSON (line 1, column 21): syntax error"}};
    for (const auto& c : cases) {
        content.Write("build.json", c.build);
        const Result run = RunBinary("--headless --frames 3 --content " + content.Path().string() +
                                     " --data-dir " + data.Path().string());
        EXPECT_EQ(run.Status, 1) << c.build << "\n" << run.Output;
        EXPECT_NE(run.Output.find("cannot start: " + content.Path().string() + "/" + c.problem),
                  std::string::npos)
            << run.Output;
        // The JSON library puts "json.exception" into its own error texts. Finding it would mean
        // that a raw library message reached the user.
        EXPECT_EQ(run.Output.find("json.exception"), std::string::npos) << run.Output;
        const Result check = RunBinary("--check-content --content " + content.Path().string());
        EXPECT_EQ(check.Status, 1) << check.Output;
        EXPECT_NE(check.Output.find(c.problem), std::string::npos) << check.Output;
    }
}

TEST(CommandLine, InputFileIsPlayedHeadlessForItsLengthAndCheckedFirst) {
    TempDir dir;
    app::Options o;
    std::string error;
    ASSERT_TRUE(app::ParseCommandLine({"--input", "walk.txt"}, o, error)) << error;
    EXPECT_EQ(o.InputFile, "walk.txt");
    EXPECT_FALSE(app::ParseCommandLine({"--input"}, o, error));

    // The last frame named is 119, so frames 0 to 120 are played: 121 in all, one more than the
    // script names.
    const std::string walk = dir.Write("walk.txt", "0-89 axis Vertical 1\n90-119 key Space\n");
    const Result played = RunBinary("--headless --input " + walk + " --data-dir " + dir.Path().string());
    EXPECT_EQ(played.Status, 0) << played.Output;
    EXPECT_NE(played.Output.find("played 121 frames"), std::string::npos) << played.Output;

    const std::string bad = dir.Write("bad.txt", "# ok\n0 axis Vertical 1\n3 axs Vertical 1\n");
    const Result rejected = RunBinary("--headless --input " + bad + " --data-dir " + dir.Path().string());
    EXPECT_EQ(rejected.Status, 2);
    EXPECT_NE(rejected.Output.find(bad + ":3: unknown command 'axs'"), std::string::npos) << rejected.Output;
}

TEST(CommandLine, ShippedContentHasNoProblems) {
    const Result r = RunBinary("--check-content");
    EXPECT_EQ(r.Status, 0) << r.Output;
}

namespace {

// The summary's last line: where the mother stands and what she holds.
std::string MotherLine(const std::string& output) {
    const std::size_t at = output.find("babycare: mother at ");
    // The result ends before the line break. If there is none, the length is still larger than
    // what remains, and substr takes the text up to its end.
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

} // namespace

// A run is recorded and the recording played back. Both must last 272 frames and end with the same
// line about the mother.
TEST(CommandLine, AHeadlessReplayPrintsTheMotherAndARecordingOfItPlaysTheSame) {
    TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    const std::string pickUp = std::string(BABYCARE_SOURCE_DIR) + "/tests/e2e/HousePickUpBottle.input";
    const std::string recording = dir.File("replay.input");
    const Result played =
        RunBinary("--headless --scene Gameplay --input " + pickUp + " --record " + recording + data);
    ASSERT_EQ(played.Status, 0) << played.Output;
    const std::string line = MotherLine(played.Output);
    // The bracket closes her position, so this matches what she holds without fixing where she
    // stands.
    EXPECT_NE(line.find(") holding Bottle"), std::string::npos) << played.Output;
    EXPECT_NE(played.Output.find("babycare: recorded 272 frames to " + recording), std::string::npos)
        << played.Output;

    const Result replayed = RunBinary("--headless --scene Gameplay --input " + recording + data);
    ASSERT_EQ(replayed.Status, 0) << replayed.Output;
    EXPECT_NE(replayed.Output.find("played 272 frames"), std::string::npos) << replayed.Output;
    EXPECT_EQ(MotherLine(replayed.Output), line) << replayed.Output;

    // With no input she ends up holding nothing, which shows that the bottle above came from the
    // script.
    const Result idle = RunBinary("--headless --scene Gameplay --frames 5" + data);
    EXPECT_NE(MotherLine(idle.Output).find(") holding nothing"), std::string::npos) << idle.Output;

    // A directory is given as the recording file. It cannot be opened for writing, whatever the
    // user's rights.
    const Result unwritable = RunBinary("--headless --frames 5 --record " + dir.Path().string() + data);
    EXPECT_EQ(unwritable.Status, 2) << unwritable.Output;
    EXPECT_NE(unwritable.Output.find(dir.Path().string() + ": cannot be written"), std::string::npos)
        << unwritable.Output;
}

TEST(CommandLine, InputThatIsNoScriptStopsTheRunWithStatusTwo) {
    TempDir dir;
    const std::string data = " --data-dir " + dir.Path().string();
    // This frame number is one below the largest signed 64-bit value, so counting a little past it
    // would overflow. The limit of 999999999 has to stop it while the script is read.
    const std::string huge = dir.Write("huge.txt", "0 key 32\n9223372036854775806 tap 0.5 0.5\n");
    const struct {
        std::string Path;
        std::string Message;
    } cases[] = {
        {dir.Path().string(), dir.Path().string() + ": is a directory, not an input script"},
        {huge,
         huge + ":2: frames '9223372036854775806' go past the last frame a script may name (999999999)"},
    };
    for (const auto& c : cases) {
        const Result r = RunBinary("--headless --input " + c.Path + data);
        EXPECT_EQ(r.Status, 2) << r.Output;
        EXPECT_NE(r.Output.find(c.Message), std::string::npos) << r.Output;
        // The script must be refused before play begins, so the line about the headless run may
        // not appear at all.
        EXPECT_EQ(r.Output.find("headless run"), std::string::npos) << "nothing played: " << r.Output;
    }
}
