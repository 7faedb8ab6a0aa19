/*
 * Checks the input script from its text to its effect on the game. The first tests parse text or
 * chain builder calls and then ask Sample what is held on a given frame, covering overlaps, error
 * messages and the limits on frame numbers. The file test loads scripts from a temporary
 * directory. The last two attach a script to the InputSystem of a test world, where each Step
 * plays one script frame, and read the result through Input.
 */
#include "support/TestWorld.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/stat.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// Mixes the forms a line may take: one frame or a range, a key by code or by name, quoted names,
// trailing comments, and a last line that starts with a tab and goes back to frame 5. Lines need
// not be sorted by frame.
constexpr const char* GoodScript = R"(# walk forward, look right, jump once
0-59     axis Vertical 1
30-90    axis "Mouse X" 0.5     # names with spaces are quoted
40-44    axis Vertical -0.5     # a later line wins where they overlap
60       key 32
60-61    button Jump
100      key LeftShift
100-101  key c
	5 button   Pee
)";

// An empty result means that no line sets the axis on that frame, which differs from a line that
// sets it to 0.
std::optional<float> AxisAt(const ScriptedInput& s, long frame, AxisId axis) {
    return s.Sample(frame).Axes[static_cast<int>(axis)];
}

} // namespace

TEST(ScriptedInput, ParsesRangesQuotesCommentsAndOverrides) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(GoodScript, "walk.txt", s, error)) << error;
    // The highest frame that a line covers, not the frame of the last line, which is 5.
    EXPECT_EQ(s.LastFrame(), 101);

    EXPECT_EQ(AxisAt(s, 0, AxisId::Vertical), 1.0f);
    EXPECT_EQ(AxisAt(s, 39, AxisId::Vertical), 1.0f);
    // Frames 40 to 44 belong to both Vertical lines and the later one wins; from 45 the earlier
    // one holds again, up to and including 59.
    EXPECT_EQ(AxisAt(s, 40, AxisId::Vertical), -0.5f);
    EXPECT_EQ(AxisAt(s, 44, AxisId::Vertical), -0.5f);
    EXPECT_EQ(AxisAt(s, 45, AxisId::Vertical), 1.0f);
    EXPECT_EQ(AxisAt(s, 59, AxisId::Vertical), 1.0f);
    EXPECT_EQ(AxisAt(s, 60, AxisId::Vertical), std::nullopt);
    EXPECT_EQ(AxisAt(s, 29, AxisId::MouseX), std::nullopt);
    EXPECT_EQ(AxisAt(s, 30, AxisId::MouseX), 0.5f);
    EXPECT_EQ(AxisAt(s, 90, AxisId::MouseX), 0.5f);
    EXPECT_EQ(AxisAt(s, 91, AxisId::MouseX), std::nullopt);
    EXPECT_EQ(AxisAt(s, 50, AxisId::Horizontal), std::nullopt);

    const ScriptedFrame f60 = s.Sample(60);
    EXPECT_TRUE(f60.Keys.test(32));
    EXPECT_EQ(f60.Keys.count(), 1u);
    EXPECT_TRUE(f60.Buttons[static_cast<int>(ButtonId::Jump)]);
    EXPECT_FALSE(f60.Buttons[static_cast<int>(ButtonId::Pee)]);
    EXPECT_FALSE(s.Sample(61).Keys.test(32));
    EXPECT_TRUE(s.Sample(61).Buttons[static_cast<int>(ButtonId::Jump)]);
    EXPECT_FALSE(s.Sample(62).Buttons[static_cast<int>(ButtonId::Jump)]);
    EXPECT_TRUE(s.Sample(5).Buttons[static_cast<int>(ButtonId::Pee)]);
    // LeftShift has key code 304, and the c key has 99, its character code.
    EXPECT_TRUE(s.Sample(100).Keys.test(304));
    EXPECT_TRUE(s.Sample(101).Keys.test(99));
    EXPECT_FALSE(s.Sample(101).Keys.test(304));
    // Sampling past the last frame is allowed and finds nothing held.
    EXPECT_TRUE(s.Sample(1000).Keys.none());
}

TEST(ScriptedInput, BadLinesFailWithTheFileAndLine) {
    struct Case {
        const char* Line;
        const char* Error;
    };
    // Names are case-sensitive and values must be numbers to their last character, so "vertical"
    // and "1x" both fail. Mouse X without quotes counts as two words, which makes one argument too
    // many.
    const std::vector<Case> cases = {
        {"0 axs Vertical 1", "unknown command 'axs'"},
        {"0-9", "missing command after the frames"},
        {"x axis Vertical 1", "bad frames 'x' (want N or N-M)"},
        {"-3 key 32", "bad frames '-3' (want N or N-M)"},
        {"3- key 32", "bad frames '3-' (want N or N-M)"},
        {"1-2-3 key 32", "bad frames '1-2-3' (want N or N-M)"},
        {"9-3 key 32", "frames '9-3' end before they start"},
        {"0 axis Vertical", "'axis' takes a name and a value"},
        {"0 axis Vertical 1 2", "'axis' takes a name and a value"},
        {"0 axis Mouse X 0.5", "'axis' takes a name and a value"},
        {"0 axis Horizntal 1", "unknown axis 'Horizntal'"},
        {"0 axis vertical 1", "unknown axis 'vertical'"},
        {"0 axis Vertical fast", "bad axis value 'fast'"},
        {"0 axis Vertical 1x", "bad axis value '1x'"},
        {"0 axis Vertical nan", "bad axis value 'nan'"},
        {"0 button", "'button' takes a name"},
        {"0 button Fire1", "unknown button 'Fire1'"},
        {"0 key", "'key' takes a key code or name"},
        {"0 key Spacebar", "unknown key 'Spacebar'"},
        {"0 key 0", "key code 0 is out of range (1-511)"},
        {"0 key 9999", "key code 9999 is out of range (1-511)"},
        {"0 axis \"Mouse X 0.5", "unterminated quote"},
        {"0 tap 0.5", "'tap' takes x and y (fractions of the screen, 0 to 1)"},
        {"0-3 tap 0.5 0.5", "'tap' is on one frame, not on '0-3' (hold a finger with 'pointer')"},
        {"0 tap 1.5 0.5", "x '1.5' is not a fraction of the screen (0 to 1)"},
        {"0 tap 0.5 -0.1", "y '-0.1' is not a fraction of the screen (0 to 1)"},
        {"0 tap 0.5 nan", "y 'nan' is not a fraction of the screen (0 to 1)"},
        {"0 tap 640 360", "x '640' is not a fraction of the screen (0 to 1)"},
        {"0 pointer 1 0.5", "'pointer' takes a finger (0-9), x and y (fractions of the screen, 0 to 1)"},
        {"0 pointer 10 0.5 0.5", "finger '10' is not 0 to 9"},
        {"0 pointer -1 0.5 0.5", "finger '-1' is not 0 to 9"},
        {"0 pointer one 0.5 0.5", "finger 'one' is not 0 to 9"},
        // Frame numbers near the limits of the counters: refused, never wrapped.
        {"1000000000 key 32", "frames '1000000000' go past the last frame a script may name (999999999)"},
        {"0-9223372036854775807 key 32",
         "frames '0-9223372036854775807' go past the last frame a script may name (999999999)"},
        {"9223372036854775806 tap 0.5 0.5",
         "frames '9223372036854775806' go past the last frame a script may name (999999999)"},
        {"99999999999999999999 key 32",
         "frames '99999999999999999999' go past the last frame a script may name (999999999)"},
    };
    for (const Case& c : cases) {
        ScriptedInput s;
        // Gives the script something to lose, so that a parse that fails halfway can be told from
        // one that changes nothing.
        s.Key(0, 3, KeyCode::W);
        std::string error;
        const std::string text = "# header\n0-10 axis Horizontal 1\n" + std::string(c.Line) + "\n5 key 32\n";
        EXPECT_FALSE(ScriptedInput::Parse(text, "input.txt", s, error)) << c.Line;
        EXPECT_EQ(error, std::string("input.txt:3: ") + c.Error) << c.Line;
        EXPECT_TRUE(s.Sample(0).Keys.test('w')) << "a failed parse leaves the script alone: " << c.Line;
        EXPECT_EQ(s.LastFrame(), 3) << c.Line;
    }
}

TEST(ScriptedInput, FingersAreDownOnEveryFrameTheirLinesCoverAndTapsPressAnew) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(R"(
120       tap 0.74 0.78
121       tap 0.10 0.20        # the next frame: a new press, not a drag
200-260   pointer 1 0.20 0.70
261-300   pointer 1 0.25 0.70  # continues finger 1: a drag
230-240   pointer 1 0.5 0.5    # a later line of the same finger wins where they overlap
250-251   pointer 0 1 0        # a second finger at the same time
999999999 pointer 9 0 1        # the last frame a script may name
)",
                                     "fingers.txt", s, error))
        << error;
    // The last frame allowed is accepted; one more, 1000000000, is among the refused lines of the
    // test above.
    EXPECT_EQ(s.LastFrame(), 999999999);
    struct Case {
        long Frame;
        int Finger;
        // NewPress is set for taps only. It keeps the taps on frames 120 and 121 apart, which
        // would otherwise look like one finger sliding between two places.
        bool Down, NewPress;
        glm::dvec2 At;
    };
    // Finger 1 is at 0.2,0.7 on frame 229, at 0.5,0.5 from 230 to 240 under the later line, and
    // back at 0.2,0.7 on 241. Frame 261 is a plain change of place with no new press, which makes
    // it a drag.
    const std::vector<Case> cases = {
        {119, ScriptTapFinger, false, false, {0, 0}},
        {120, ScriptTapFinger, true, true, {0.74, 0.78}},
        {121, ScriptTapFinger, true, true, {0.1, 0.2}},
        {122, ScriptTapFinger, false, false, {0, 0}},
        {199, 1, false, false, {0, 0}},
        {200, 1, true, false, {0.2, 0.7}},
        {229, 1, true, false, {0.2, 0.7}},
        {230, 1, true, false, {0.5, 0.5}},
        {241, 1, true, false, {0.2, 0.7}},
        {250, 0, true, false, {1, 0}},
        {250, 1, true, false, {0.2, 0.7}},
        {252, 0, false, false, {0, 0}},
        {261, 1, true, false, {0.25, 0.7}},
        {300, 1, true, false, {0.25, 0.7}},
        {301, 1, false, false, {0, 0}},
        {999999999, 9, true, false, {0, 1}},
    };
    for (const Case& c : cases) {
        const ScriptedPointer p = s.Sample(c.Frame).Pointers[c.Finger];
        EXPECT_EQ(p.Down, c.Down) << "frame " << c.Frame << " finger " << c.Finger;
        EXPECT_EQ(p.NewPress, c.NewPress) << "frame " << c.Frame << " finger " << c.Finger;
        if (c.Down) {
            // Compared exactly as doubles: 0.74 passed through a float would no longer be equal.
            EXPECT_EQ(p.At, c.At) << "frame " << c.Frame << " finger " << c.Finger;
        }
    }
}

TEST(ScriptedInput, SamplesTheSameFramesInAnyOrder) {
    // The frame index serves frames in rising order cheaply; going back must not lose lines.
    ScriptedInput s;
    // Axis line i covers frames 3i to 3i + 10, so neighbours overlap and start ever later. The key
    // lines start ever earlier instead, from 100 down to 51, so the order of the lines is not the
    // order of their frames.
    for (long i = 0; i < 50; ++i)
        s.Axis(i * 3, i * 3 + 10, AxisId::Horizontal, static_cast<float>(i))
            .Key(100 - i, 100 + i, KeyCode::W);
    std::vector<std::optional<float>> forward;
    std::vector<bool> keys;
    // Goes one frame past the end, to 158, so that the empty frame is compared in both directions
    // too.
    for (long f = 0; f <= s.LastFrame() + 1; ++f) {
        forward.push_back(AxisAt(s, f, AxisId::Horizontal));
        keys.push_back(s.Sample(f).Keys.test('w'));
    }
    for (long f = s.LastFrame() + 1; f >= 0; --f) {
        EXPECT_EQ(AxisAt(s, f, AxisId::Horizontal), forward[f]) << f;
        EXPECT_EQ(s.Sample(f).Keys.test('w'), keys[f]) << f;
    }
    EXPECT_EQ(forward[0], 0.0f);
    EXPECT_EQ(forward[11], 3.0f) << "the later of two overlapping lines";
    EXPECT_EQ(forward[157], 49.0f);
    EXPECT_EQ(forward[158], std::nullopt);
    // The widest key line, i = 49, covers 51 to 149, which sets the edges checked here.
    EXPECT_FALSE(keys[50]);
    EXPECT_TRUE(keys[51]);
    EXPECT_TRUE(keys[149]);
    EXPECT_FALSE(keys[150]);
}

TEST(ScriptedInput, LoadsFilesAndReportsUnreadableOnes) {
    TempDir dir;
    // Windows line ends: the carriage return must not become part of the value -1 or of the name
    // Space.
    const std::string path = dir.Write("replay.txt", "0-1 axis Horizontal -1\r\n2 key Space\r\n");
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(ScriptedInput::LoadFile(path, s, error)) << error;
    EXPECT_EQ(AxisAt(s, 1, AxisId::Horizontal), -1.0f);
    EXPECT_TRUE(s.Sample(2).Keys.test(32));

    const std::string missing = dir.File("none.txt");
    EXPECT_FALSE(ScriptedInput::LoadFile(missing, s, error));
    EXPECT_EQ(error, missing + ": cannot be read");
    const std::string bad = dir.Write("bad.txt", "0 axis Vertical 1\n\n# fine so far\n7 jump\n");
    EXPECT_FALSE(ScriptedInput::LoadFile(bad, s, error));
    EXPECT_EQ(error, bad + ":4: unknown command 'jump'");

    // Not scripts: a directory (which opens as an empty file) and a pipe (which would block).
    EXPECT_FALSE(ScriptedInput::LoadFile(dir.Path().string(), s, error));
    EXPECT_EQ(error, dir.Path().string() + ": is a directory, not an input script");
    const std::string pipe = dir.File("pipe");
    // Opening a pipe for reading waits for a writer and none ever comes here, so the loader has to
    // turn it down before it opens it that way.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ScriptedInput::LoadFile(pipe, s, error));
    EXPECT_EQ(error, pipe + ": is not a regular file");
    EXPECT_TRUE(s.Sample(2).Keys.test(32)) << "the script loaded first is still there";
}

TEST(ScriptedInput, DrivesInputFromTheFrameAfterItIsAttached) {
    TestWorld w;
    InputSystem& in = w.Engine().System<InputSystem>();
    ScriptedInput script;
    script.Axis(0, 1, AxisId::Vertical, 1.0f)
        .Axis(0, 0, AxisId::Horizontal, 0.5f)
        .Key(2, 3, KeyCode::Space)
        .Button(3, 4, ButtonId::Pee)
        .Key(5, 5, KeyCode::D);
    // Puts the world's frame count ahead of the script's, which must still start from its own
    // frame 0.
    w.RunFrames(4);
    in.AttachScript(script);
    // Nothing has been played before the first Step, hence -1.
    EXPECT_EQ(in.ScriptFrame(), -1);

    struct Frame {
        float Vertical, Horizontal;
        bool Space, SpaceDown, SpaceUp, Jump, PeeDown, PeeUp;
    };
    // Row i is script frame i. Space is held on frames 2 and 3 and works Jump as the real key
    // does; its release shows on frame 4, the first frame without it. Pee is held on 3 and 4, so
    // its release falls on frame 5.
    const std::vector<Frame> frames = {
        {1, 0.5f, false, false, false, false, false, false},
        {1, 0, false, false, false, false, false, false},
        {0, 0, true, true, false, true, false, false},
        {0, 0, true, false, false, true, true, false},
        {0, 0, false, false, true, false, false, false},
        {0, 1, false, false, false, false, false, true}, // key D drives the axis like a real key
        {0, 0, false, false, false, false, false, false},
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        w.Step();
        const Frame& f = frames[i];
        EXPECT_EQ(in.ScriptFrame(), static_cast<long>(i));
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), f.Vertical) << "frame " << i;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), f.Horizontal) << "frame " << i;
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.Space) << "frame " << i;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.SpaceDown) << "frame " << i;
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.SpaceUp) << "frame " << i;
        EXPECT_EQ(Input::GetButton("Jump"), f.Jump) << "frame " << i;
        EXPECT_EQ(Input::GetButtonDown("Pee"), f.PeeDown) << "frame " << i;
        EXPECT_EQ(Input::GetButtonUp("Pee"), f.PeeUp) << "frame " << i;
        // The last line covers frame 5, which still has to be played, so the script is finished
        // only from frame 6.
        EXPECT_EQ(in.ScriptFinished(), i > 5) << "frame " << i;
    }
}

TEST(ScriptedInput, AddsToTheOtherSourcesAndIsClamped) {
    TestWorld w;
    InputSystem& in = w.Engine().System<InputSystem>();
    in.AttachScript(ScriptedInput().Axis(0, 100, AxisId::Vertical, 0.75f).Axis(0, 100, AxisId::MouseX, 2.0f));
    in.SetVirtualAxis("Vertical", 0.5f);
    in.MouseSmoothingTime = 0.0f;
    w.Step();
    // 0.75 from the script and 0.5 from the virtual axis make 1.25, which is clamped to 1. With
    // -0.5 below, the sum of 0.25 is left as it is.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    in.SetVirtualAxis("Vertical", -0.5f);
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.25f);
    // The clamp does not touch the mouse axes: the scripted 2 comes through whole.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);

    // Scripted keys and the keyboard hold the same key once: no extra edge when one lets go.
    in.AttachScript(ScriptedInput().Key(0, 1, KeyCode::Space));
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_SPACE;
    in.HandleEvent(down);
    w.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    w.Step();
    w.Step(); // the script lets go; the real key still holds it
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
    // With the scripted 0.75 gone, only the virtual axis is left.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.5f) << "the new script replaced the old one";

    in.DetachScript();
    EXPECT_FALSE(in.ScriptAttached());
    // With no script attached there is nothing to have finished, even though the old one had run
    // past its end.
    EXPECT_FALSE(in.ScriptFinished());
}
