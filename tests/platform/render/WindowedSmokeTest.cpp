// Runs the real binary in a window (offscreen GL, no X server needed), takes a screenshot of
// the RenderTest room and checks that it shows the scene.

#include "support/GameBinary.hpp"
#include "support/Screenshot.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <sys/wait.h>

using testing_support::RunWindowed;
using testing_support::Screenshot;
using testing_support::TempDir;

namespace {

using RunResult = testing_support::BinaryRun;

RunResult RunBinary(const std::string& prefix, const std::string& args) {
    return testing_support::RunGameBinary(prefix, args);
}

} // namespace

TEST(WindowedSmoke, RenderTestRoomScreenshotShowsTheScene) {
    TempDir data;
    const std::string shot = data.File("room.png");
    const RunResult run = RunWindowed("RenderTest", shot, data);
    if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("played 60 frames"), std::string::npos) << run.Output;
    EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;

    const Screenshot px(shot);
    ASSERT_TRUE(px.Loaded()) << "no screenshot at " << shot << "\n" << run.Output;
    const int w = px.Width(), h = px.Height();
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    // Lighting scales the floor's colour, so look for its chromaticity, not its exact value.
    const glm::vec3 floor(0.62f, 0.46f, 0.3f);
    const glm::vec3 floorChroma = floor / (floor.r + floor.g + floor.b);
    std::size_t floorPixels = 0;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 c = px.Pixel(i);
        const float sum = c.r + c.g + c.b;
        if (sum > 60.0f && glm::length(c / sum - floorChroma) < 0.02f) ++floorPixels;
    }
    const std::size_t colours = px.Colours([](int, int) { return true; });
    EXPECT_GE(colours, 20u) << "a blank or flat picture: " << colours << " colours";
    EXPECT_GT(floorPixels, count / 5)
        << "the floor covers much of the view: " << floorPixels << " of " << count;
}

TEST(WindowedSmoke, TestRoomShowsTheMotherAndTheOnScreenControls) {
    TempDir data;
    const std::string shot = data.File("testroom.png");
    const RunResult run = RunWindowed("TestRoom", shot, data);
    if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;

    const Screenshot px(shot);
    ASSERT_TRUE(px.Loaded()) << run.Output;
    const int w = px.Width(), h = px.Height();
    ASSERT_EQ(w, 640);
    const std::size_t colours = px.Colours([](int x, int y) { return x % 2 == 0 && y % 2 == 0; });
    // The HUD is laid out for 1920x1080 and scaled by a third: the joystick's knob sits
    // 87 px in from the bottom-left corner, the jump button's centre 73 px in from the bottom-right.
    const glm::vec3 knob = px.At(87, h - 87);
    const glm::vec3 jump = px.At(w - 73, h - 50); // below the button's label
    EXPECT_GE(colours, 30u) << "a blank or flat picture";
    EXPECT_GT(std::min({knob.r, knob.g, knob.b}), 200.0f) << "the joystick knob is drawn (near white)";
    EXPECT_GT(jump.b, jump.r + 60.0f) << "the jump button is drawn (blue)";
}

// The splash, the main menu and the level selection, each checked at a control it must show.
TEST(WindowedSmoke, MenuScreensShowTheirControls) {
    struct Screen {
        const char* scene;
        float x, y;         // a point inside a control, as screen fractions from the top left
        glm::vec3 expected; // its colour, roughly
    } screens[] = {
        {"Splash", 0.5f, 0.15f, {237, 139, 170}},          // the pink backdrop
        {"MainMenu", 0.219f, 0.30f, {238, 115, 158}},      // the Play button
        {"LevelSelection", 0.12f, 0.30f, {238, 115, 158}}, // level 1, open on a fresh install
        {"LevelSelection", 0.29f, 0.30f, {70, 75, 95}},    // level 2 under its lock
    };
    for (const Screen& s : screens) {
        TempDir data;
        const std::string shot = data.File("menu.png");
        const RunResult run = RunWindowed(s.scene, shot, data);
        if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
        ASSERT_EQ(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;
        const Screenshot px(shot);
        ASSERT_TRUE(px.Loaded()) << run.Output;
        const int w = px.Width();
        const std::size_t colours =
            px.Colours([w](int x, int y) { return (static_cast<std::size_t>(y) * w + x) % 3 == 0; });
        const glm::vec3 c = px.At(s.x * w, s.y * px.Height());
        EXPECT_GE(colours, 10u) << s.scene << ": a blank or flat picture";
        EXPECT_LT(glm::length(c - s.expected), 45.0f)
            << s.scene << " at (" << s.x << ", " << s.y << "): " << c.r << " " << c.g << " " << c.b;
    }
}

// The play HUD on a 16:9 and a 20:9 screen: the pause button is tapped where it is drawn, and
// the pause panel's Resume button shows in the middle, scaled with the screen.
TEST(WindowedSmoke, ThePlayHudIsLaidOutForEitherPhoneShape) {
    struct Shape {
        int w, h;
        const char* pauseTap; // the pause button's middle, as screen fractions
        const char* skipTap;  // the intro's skip button's middle
    } shapes[] = {{1280, 720, "0.953 0.074", "0.917 0.944"}, {2400, 1080, "0.958 0.083", "0.926 0.938"}};
    for (const Shape& s : shapes) {
        TempDir data;
        const std::string shot = data.File("hud.png");
        // Level 1 opens on its intro: skipped, then paused once the controls are back.
        const std::string script =
            data.Write("pause.input", std::string("130 tap ") + s.skipTap + "\n230 tap " + s.pauseTap + "\n");
        const RunResult run = RunWindowed("Gameplay", shot, data,
                                          "--frames 250 --windowed " + std::to_string(s.w) + "x" +
                                              std::to_string(s.h) + " --input " + script);
        if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
        ASSERT_EQ(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;
        const Screenshot px(shot);
        ASSERT_TRUE(px.Loaded()) << run.Output;
        const int w = px.Width(), h = px.Height();
        ASSERT_EQ(w, s.w);
        // The canvas scales by the mean of the width and height ratios to 1920x1080, in logs.
        const float scale = std::sqrt(w / 1920.0f * (h / 1080.0f));
        const glm::vec3 resume = px.At(w / 2.0f, h / 2.0f - 40.0f * scale + 20.0f * scale); // below its label
        const glm::vec3 task = px.At(40.0f * scale, 180.0f * scale); // the task panel, under its text
        EXPECT_LT(glm::length(resume - glm::vec3(77, 184, 107)), 45.0f)
            << s.w << "x" << s.h << ": the Resume button is drawn (green): " << resume.r << " " << resume.g
            << " " << resume.b;
        EXPECT_LT(glm::length(task - glm::vec3(31, 36, 56)), 45.0f)
            << s.w << "x" << s.h << ": the task panel is drawn (dark blue): " << task.r << " " << task.g
            << " " << task.b;
    }
}

// --frame-stats measures the frames after the first few and counts the draw calls of each pass.
TEST(WindowedSmoke, FrameStatsReportTheFrameRateAndTheDrawCallsOfEachPass) {
    TempDir data;
    const RunResult run = RunBinary(
        "env -u DISPLAY LSAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2",
        "--scene RenderTest --frames 40 --windowed 320x180 --frame-stats --data-dir " + data.Path().string());
    if (run.Output.find("APP: no window") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here:\n" << run.Output;
    ASSERT_EQ(run.Status, 0) << run.Output;
    const std::size_t at = run.Output.find(" fps over 30 frames");
    ASSERT_NE(at, std::string::npos) << "the first 10 of 40 frames are left out:\n" << run.Output;
    double total = 0, shadow = 0, scene = 0, overlay = 0;
    const std::size_t calls = run.Output.find("draw calls per frame: ", at);
    ASSERT_NE(calls, std::string::npos) << run.Output;
    ASSERT_EQ(std::sscanf(run.Output.c_str() + calls,
                          "draw calls per frame: %lf (shadow %lf, scene %lf, overlay %lf)", &total, &shadow,
                          &scene, &overlay),
              4)
        << run.Output;
    EXPECT_GT(shadow, 0.0) << "the room's sun casts shadows";
    EXPECT_GT(scene, 0.0);
    EXPECT_NEAR(total, shadow + scene + overlay, 0.2); // each printed to one decimal
}
