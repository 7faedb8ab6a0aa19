// Runs the real binary in a window (offscreen GL, no X server needed), takes a screenshot of
// the RenderTest room and checks that it shows the scene.

#include "support/GameBinary.hpp"
#include "support/Screenshot.hpp"
#include "support/TestWorld.hpp"

#include "platform/animation/HumanoidFigure.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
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

// A content folder that is the game's, plus one scene per room: the House as the game loads
// it, the play scene's sun, and a camera standing in a doorway corner looking into the room.
class RoomViews {
  public:
    struct Spot {
        const char* Room;
        glm::vec3 Eye;
        glm::vec3 Target; // on the floor
    };
    explicit RoomViews(const std::vector<Spot>& spots) {
        namespace fs = std::filesystem;
        const fs::path content = fs::path(BABYCARE_SOURCE_DIR) / "content";
        for (const auto& entry : fs::directory_iterator(content))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), dir.Path() / entry.path().filename());
        fs::create_directories(dir.Path() / "scenes");
        const nlohmann::json house = nlohmann::json::parse(std::ifstream(content / "scenes" / "House.json"));
        const nlohmann::json play =
            nlohmann::json::parse(std::ifstream(content / "scenes" / "Gameplay.json"));
        nlohmann::json sun;
        for (const nlohmann::json& o : play["objects"])
            if (o.value("name", "") == "Sun") sun = o;
        for (const Spot& s : spots) {
            const glm::vec3 d = s.Target - s.Eye;
            const float yaw = glm::degrees(std::atan2(d.x, d.z));
            const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
            nlohmann::json objects = nlohmann::json::array();
            objects.push_back({{"name", "Room Camera"},
                               {"tag", "MainCamera"},
                               {"position", {s.Eye.x, s.Eye.y, s.Eye.z}},
                               {"rotation", {pitch, yaw, 0}},
                               {"components", {{{"type", "Camera"}, {"FieldOfView", 60}}}}});
            objects.push_back(sun);
            for (const nlohmann::json& o : house["objects"])
                objects.push_back(o);
            std::ofstream(dir.Path() / "scenes" / (std::string("View ") + s.Room + ".json"))
                << nlohmann::json{{"objects", objects}}.dump();
        }
    }
    std::string Content() const { return dir.Path().string(); }

  private:
    TempDir dir;
};

// Each room from a fixed spot: its floor and walls show the surfaces the room is made of, lit
// by the sun and shaded by it.
TEST(WindowedSmoke, EachRoomShowsItsFloorAndWalls) {
    struct View {
        RoomViews::Spot Spot;
        const char* Floor; // what the lower third of the picture must look like
        const char* Walls; // and the far walls, between eye height and their feet
    };
    const std::vector<View> views = {
        {{"Living Room", {-1, 1.6f, -1}, {-5, 0, -4.5f}}, "wood", ""},
        {{"Kitchen", {1, 1.6f, -5.5f}, {6, 0, -2.5f}}, "tiles", ""}, // the table off to the left
        {{"Bathroom", {1, 1.6f, 1}, {5, 0, 4.5f}}, "blue tiles", "tiles"},
        {{"Nursery", {-1, 1.6f, 1}, {-5, 0, 4.5f}}, "wood", "wallpaper"},
    };
    std::vector<RoomViews::Spot> spots;
    for (const View& v : views)
        spots.push_back(v.Spot);
    const RoomViews rooms(spots);
    for (const View& v : views) {
        SCOPED_TRACE(v.Spot.Room);
        TempDir data;
        const std::string shot = data.File("room.png");
        const RunResult run = RunWindowed(std::string("'View ") + v.Spot.Room + "'", shot, data,
                                          "--frames 5 --windowed 640x360 --content " + rooms.Content());
        if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
            GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
        ASSERT_EQ(run.Status, 0) << run.Output;
        EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;
        const Screenshot px(shot);
        ASSERT_TRUE(px.Loaded()) << run.Output;
        EXPECT_GE(px.Colours([](int x, int y) { return x % 2 == 0 && y % 2 == 0; }), 40u)
            << "a blank picture";

        const Screenshot::Region floor = px.Over(0.05f, 0.67f, 0.95f, 0.98f);
        const glm::vec3 f = floor.Mean;
        const std::string seen = std::to_string(f.r) + " " + std::to_string(f.g) + " " + std::to_string(f.b) +
                                 ", spread " + std::to_string(floor.Spread);
        if (std::string(v.Floor) == "wood") {
            EXPECT_GT(f.r, f.b + 40.0f) << "brown planks: " << seen;
            EXPECT_GT(f.r, f.g) << seen;
            EXPECT_GT(floor.Spread, 20.0f) << "planks, not a flat brown: " << seen;
        } else {
            EXPECT_GT(floor.Spread, 20.0f) << "tiles and their grout, not a flat floor: " << seen;
            EXPECT_LT(std::abs(f.r - f.b), 40.0f) << "pale tiles: " << seen;
            if (std::string(v.Floor) == "blue tiles") {
                EXPECT_GE(f.b, f.r) << seen;
            }
        }
        if (*v.Walls) {
            const Screenshot::Region wall = px.Over(0.05f, 0.26f, 0.95f, 0.38f);
            const glm::vec3 c = wall.Mean;
            const std::string wallSeen = std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                                         std::to_string(c.b) + ", spread " + std::to_string(wall.Spread);
            EXPECT_GT(wall.Spread, 8.0f) << v.Walls << " on the walls, not flat paint: " << wallSeen;
            if (std::string(v.Walls) == "wallpaper") {
                EXPECT_GT(c.r, c.b + 10.0f) << "pink paper: " << wallSeen;
            }
        }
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

// Every character, close up in the Characters scene: skin where the face is, hair on top of
// the head (bare skin on Grandpa's), and the babies' faces telling crying, clapping and
// sleeping apart (tears, open eyes, neither). Where the heads are is worked out from the same
// scene played headless.
TEST(WindowedSmoke, EveryCharacterShowsItsFaceAndHair) {
    using namespace platform;
    constexpr int W = 1280, H = 720;
    struct Look {
        const char* Name;
        glm::vec4 Skin, Hair;
        glm::vec2 Nose, Top;    // on the screen, pixels from the top left
        glm::vec2 BoxLo, BoxHi; // round the head
    };
    std::vector<Look> looks;
    {
        testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
        ASSERT_TRUE(w.Scenes().LoadScene("Characters"));
        w.RunFrames(60);
        const Camera* camera = w.World().Find("Main Camera")->GetComponent<Camera>();
        ASSERT_NE(camera, nullptr);
        const Transform& eye = camera->transform();
        const float tanHalf = std::tan(glm::radians(camera->FieldOfView) * 0.5f);
        auto project = [&](const glm::vec3& world) {
            const glm::vec3 l = glm::inverse(eye.Rotation()) * (world - eye.Position());
            return glm::vec2((l.x / (l.z * tanHalf * W / H) * 0.5f + 0.5f) * W,
                             (0.5f - l.y / (l.z * tanHalf) * 0.5f) * H);
        };
        for (const char* name :
             {"Mother", "Nanny", "Nanny Apron", "Grandpa", "Crying Baby", "Clapping Baby", "Sleeping Baby"}) {
            GameObject* who = w.World().Find(name);
            ASSERT_NE(who, nullptr) << name;
            const FigureProportions p = who->GetComponent<HumanoidFigure>()->Proportions();
            const Transform* head = who->transform().Find("Hips/Spine/Chest/UpperChest/Neck/Head");
            ASSERT_NE(head, nullptr) << name;
            const float hh = p.HeadHeight * p.Height;
            Look look;
            look.Name = name;
            look.Skin = p.SkinColor;
            look.Hair = p.Hair == HairStyle::Bald ? p.SkinColor : p.HairColor;
            // Beside the nose on the cheek, and the top of the head.
            look.Nose = project(head->TransformPoint({0.2f * hh, 0.38f * hh, 0.3f * hh}));
            look.Top = project(head->TransformPoint({0, 0.93f * hh, -0.05f * hh}));
            look.BoxLo = glm::vec2(1e9f);
            look.BoxHi = glm::vec2(-1e9f);
            for (int c = 0; c < 8; ++c) {
                const glm::vec2 at =
                    project(head->TransformPoint({(c & 1 ? 0.55f : -0.55f) * hh, (c & 2 ? 1.05f : 0.0f) * hh,
                                                  (c & 4 ? 0.55f : -0.55f) * hh}));
                look.BoxLo = glm::min(look.BoxLo, at);
                look.BoxHi = glm::max(look.BoxHi, at);
            }
            looks.push_back(look);
        }
    }

    TempDir data;
    const std::string shot = data.File("characters.png");
    const RunResult run = RunWindowed("Characters", shot, data, "--frames 60 --windowed 1280x720");
    if (!std::filesystem::exists(shot) && run.Output.find("WINDOW: ") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << run.Output;
    ASSERT_EQ(run.Status, 0) << run.Output;
    EXPECT_NE(run.Output.find("0 warnings, 0 errors"), std::string::npos) << run.Output;
    const Screenshot px(shot);
    ASSERT_TRUE(px.Loaded()) << run.Output;
    ASSERT_EQ(px.Width(), W);
    EXPECT_GE(px.Colours([](int x, int y) { return x % 2 == 0 && y % 2 == 0; }), 60u)
        << "a blank or flat picture";

    // Lighting scales a colour; its hue stays. Near-black hair is told by its darkness.
    auto chroma = [](glm::vec3 c) { return c / std::max(c.r + c.g + c.b, 1e-3f); };
    auto looksLike = [&](glm::vec2 at, glm::vec4 expected, std::string& seen) {
        int hits = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const glm::vec3 c =
                    px.At(std::clamp(at.x + dx, 0.0f, W - 1.0f), std::clamp(at.y + dy, 0.0f, H - 1.0f));
                const glm::vec3 e(expected);
                const bool dark = e.r + e.g + e.b < 0.5f;
                if (dark ? c.r + c.g + c.b < 150.0f : glm::length(chroma(c) - chroma(e)) < 0.035f) ++hits;
                if (dx == 0 && dy == 0)
                    seen = std::to_string(int(c.r)) + " " + std::to_string(int(c.g)) + " " +
                           std::to_string(int(c.b));
            }
        return hits >= 8;
    };
    for (const Look& l : looks) {
        std::string seen;
        const bool awake = std::string(l.Name) != "Sleeping Baby";
        if (awake) {
            EXPECT_TRUE(looksLike(l.Nose, l.Skin, seen)) << l.Name << ": skin on the face, seen " << seen;
            EXPECT_TRUE(looksLike(l.Top, l.Hair, seen)) << l.Name << ": hair on the head, seen " << seen;
        }
        int whites = 0, tears = 0;
        for (int y = static_cast<int>(l.BoxLo.y); y <= static_cast<int>(l.BoxHi.y); ++y)
            for (int x = static_cast<int>(l.BoxLo.x); x <= static_cast<int>(l.BoxHi.x); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const glm::vec3 c = px.At(x, y);
                // Eye whites: bright and nearly grey (the warm light tints them a little), which
                // neither skin, hair, clothes nor the sky is.
                whites += std::min({c.r, c.g, c.b}) > 140.0f &&
                          std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 32.0f;
                // Tears: blue over green over red, more so than the sky's paler blue (158 189 219
                // under this light), whose green stands less above its red.
                tears += c.b > 140.0f && c.b > c.r + 55.0f && c.g > c.r + 36.0f;
            }
        const std::string name = l.Name;
        if (name == "Crying Baby") {
            EXPECT_GT(tears, 2) << "tears run down the crying baby's face";
            EXPECT_LT(whites, 3) << "its eyes are squeezed shut";
        } else if (name == "Sleeping Baby") {
            EXPECT_LT(whites, 3) << "the sleeping baby's eyes are closed";
            EXPECT_EQ(tears, 0);
        } else {
            EXPECT_GE(whites, 3) << l.Name << ": open eyes";
            EXPECT_EQ(tears, 0) << l.Name;
        }
    }
}
