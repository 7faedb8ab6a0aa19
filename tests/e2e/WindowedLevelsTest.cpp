// Every level in a window: its scripted win is played headless on tape, and the game binary
// plays the tape again in a window (offscreen GL, or Xvfb), once to the level's opening and
// once to its mission-complete panel, with a screenshot of each.

#include "e2e/wins/Wins.hpp"

#include "babycare/GunMechanics.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/Screenshot.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using testing_support::RunWindowed;
using testing_support::Screenshot;
using testing_support::TempDir;

namespace {

// The mini-game's aim is random; the tape and its replays share this seed.
constexpr std::uint32_t Seed = 16;

struct Tape {
    std::string Script;
    long Opening = 0;            // the frame the level is in play (its opening screenshot)
    bool PanelAtOpening = false; // a level that ends at once is already on its panel there
    long Frames = 0;             // to a moment after the complete panel came up
};

// Level n won by its script from a fresh install, on tape.
void RecordTheWin(int n, Tape& tape) {
    GunMechanics::FixedSeed = Seed;
    {
        house_test::Player p;
        Prefs::Global().SetInt("Activity", n - 1);
        p.Begin();
        p.Record();
        ASSERT_TRUE(p.w.Scenes().LoadScene("Gameplay"));
        ASSERT_TRUE(p.Ready());
        tape.Opening = p.tape->Frames();
        tape.PanelAtOpening = p.ActiveAt("HUD/MissionCompletePanel");
        ASSERT_NO_FATAL_FAILURE(house_test::wins::Level(n).Play(p));
        // The panel's own entrance over, as a player would see it.
        p.w.RunFor(1.5);
        tape.Frames = p.tape->Frames();
        tape.Script = p.tape->Finish();
    }
    GunMechanics::FixedSeed.reset();
}

// The HUD is laid out on a 1920x1080 canvas, scaled to the 640x360 window by a third.
constexpr float Scale = 1.0f / 3.0f;
glm::vec3 CanvasPixel(const Screenshot& px, float x, float y) { // canvas units from the middle, y up
    return px.At(320.0f + x * Scale, 180.0f - y * Scale);
}
bool Near(glm::vec3 c, glm::vec3 expected) {
    return glm::length(c - expected) < 45.0f;
}
// The complete panel: its dark card, its green Next and blue Restart buttons beside their labels.
bool CompletePanelIn(const Screenshot& px) {
    return Near(CanvasPixel(px, -540.0f, -210.0f), {31, 36, 56}) &&
           Near(CanvasPixel(px, 260.0f + 100.0f, -90.0f), {77, 184, 107}) &&
           Near(CanvasPixel(px, -260.0f - 100.0f, -90.0f), {77, 140, 235});
}

class WindowedLevel : public testing::TestWithParam<int> {};

TEST_P(WindowedLevel, OpensAndIsWonOnTheCompletePanel) {
    const int n = GetParam();
    Tape tape;
    ASSERT_NO_FATAL_FAILURE(RecordTheWin(n, tape));
    const TempDir files;
    const std::string script = files.Write("win.input", tape.Script);
    const std::string play = "--windowed 640x360 --level " + std::to_string(n - 1) + " --seed " +
                             std::to_string(Seed) + " --input " + script + " --frames ";
    // Each run from a fresh install, as the tape was made.
    const TempDir openingData, wonData;
    const std::string openingShot = files.File("opening.png"), wonShot = files.File("won.png");
    const auto opening =
        RunWindowed("Gameplay", openingShot, openingData, play + std::to_string(tape.Opening + 1));
    if (!std::filesystem::exists(openingShot) && opening.Output.find("WINDOW: ") != std::string::npos)
        GTEST_SKIP() << "no OpenGL context can be made here (offscreen or Xvfb):\n" << opening.Output;
    ASSERT_EQ(opening.Status, 0) << opening.Output;
    const auto won = RunWindowed("Gameplay", wonShot, wonData, play + std::to_string(tape.Frames));
    ASSERT_EQ(won.Status, 0) << won.Output;
    EXPECT_NE(won.Output.find(", 0 errors in the log"), std::string::npos) << won.Output;
    const std::string log = testing_support::ReadWholeFile(wonData.Path() / "babycare.log");
    const std::string level = "Level" + std::to_string(n);
    EXPECT_NE(log.find(level + " Activity Completed"), std::string::npos) << "the replay wins too:\n" << log;
    EXPECT_EQ(log.find(level + " Activity Failed"), std::string::npos) << log;

    const Screenshot first(openingShot), last(wonShot);
    ASSERT_TRUE(first.Loaded() && last.Loaded()) << opening.Output << won.Output;
    ASSERT_EQ(first.Width(), 640);
    const std::size_t colours = first.Colours([](int x, int y) { return x % 2 == 0 && y % 2 == 0; });
    EXPECT_GE(colours, 30u) << "the opening is a blank or flat picture";
    EXPECT_EQ(CompletePanelIn(first), tape.PanelAtOpening) << "the opening of " << level;
    EXPECT_TRUE(CompletePanelIn(last)) << level << " ends on the complete panel";
}

INSTANTIATE_TEST_SUITE_P(Campaign, WindowedLevel, testing::Range(1, 11),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

} // namespace
