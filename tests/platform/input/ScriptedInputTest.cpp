#include "support/TestWorld.hpp"

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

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

std::optional<float> AxisAt(const ScriptedInput& s, long frame, AxisId axis) {
    return s.Sample(frame).Axes[static_cast<int>(axis)];
}

} // namespace

TEST(ScriptedInput, ParsesRangesQuotesCommentsAndOverrides) {
    ScriptedInput s;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(GoodScript, "walk.txt", s, error)) << error;
    EXPECT_EQ(s.LastFrame(), 101);

    EXPECT_EQ(AxisAt(s, 0, AxisId::Vertical), 1.0f);
    EXPECT_EQ(AxisAt(s, 39, AxisId::Vertical), 1.0f);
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
    EXPECT_TRUE(s.Sample(100).Keys.test(304));
    EXPECT_TRUE(s.Sample(101).Keys.test(99));
    EXPECT_FALSE(s.Sample(101).Keys.test(304));
    EXPECT_TRUE(s.Sample(1000).Keys.none());
}

TEST(ScriptedInput, BadLinesFailWithTheFileAndLine) {
    struct Case {
        const char* Line;
        const char* Error;
    };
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
    };
    for (const Case& c : cases) {
        ScriptedInput s;
        s.Key(0, 3, KeyCode::W);
        std::string error;
        const std::string text = "# header\n0-10 axis Horizontal 1\n" + std::string(c.Line) + "\n5 key 32\n";
        EXPECT_FALSE(ScriptedInput::Parse(text, "input.txt", s, error)) << c.Line;
        EXPECT_EQ(error, std::string("input.txt:3: ") + c.Error) << c.Line;
        EXPECT_TRUE(s.Sample(0).Keys.test('w')) << "a failed parse leaves the script alone: " << c.Line;
        EXPECT_EQ(s.LastFrame(), 3) << c.Line;
    }
}

TEST(ScriptedInput, LoadsFilesAndReportsUnreadableOnes) {
    TempDir dir;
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
    w.RunFrames(4);
    in.AttachScript(script);
    EXPECT_EQ(in.ScriptFrame(), -1);

    struct Frame {
        float Vertical, Horizontal;
        bool Space, SpaceDown, SpaceUp, Jump, PeeDown, PeeUp;
    };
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
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    in.SetVirtualAxis("Vertical", -0.5f);
    w.Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.25f);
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
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -0.5f) << "the new script replaced the old one";

    in.DetachScript();
    EXPECT_FALSE(in.ScriptAttached());
    EXPECT_FALSE(in.ScriptFinished());
}
