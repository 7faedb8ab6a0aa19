/*
 * Turns per-frame input states into a text recording and checks the text itself, the limit on
 * pointers, and that parsing it gives the same frames back. The recorder merges equal neighbouring
 * frames into one line with a frame range, and writes pointer positions as fractions of the
 * screen. The round trip goes through ScriptedInput, so the recorder's format and the parser must
 * change together.
 */
#include "platform/input/InputRecorder.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/log/Log.hpp"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace platform;

namespace {

RecordedFrame Frame(std::initializer_list<RecordedFrame::Pointer> pointers = {}) {
    RecordedFrame f;
    f.Pointers = pointers;
    return f;
}

// Finish has to come before the text is read, because something held through the last recorded
// frame has no known end until then.
std::string Record(const std::vector<RecordedFrame>& frames) {
    std::ostringstream out;
    InputRecorder recorder(out);
    for (const RecordedFrame& f : frames)
        recorder.Record(f);
    recorder.Finish();
    return out.str();
}

// The recording without its comment lines.
std::string Body(const std::string& text) {
    // Dropping the header lets a test compare the recorded lines alone.
    std::istringstream in(text);
    std::string body, line;
    while (std::getline(in, line))
        if (!line.starts_with('#')) body += line + "\n";
    return body;
}

} // namespace

TEST(InputRecorder, WritesRangesDragsAndFreshFingerIds) {
    // The sixth frame stays empty, so what is held on the fifth also ends within the recording.
    std::vector<RecordedFrame> frames(6, Frame());
    for (int i : {0, 1, 2})
        frames[i].Keys.set(static_cast<int>(KeyCode::Space));
    frames[4].Keys.set(400); // a code without a name
    // Equal values on frames 1 and 2 share one line, and the new value on frame 3 starts another.
    frames[1].Axes[static_cast<int>(AxisId::MouseX)] = 0.7f;
    frames[2].Axes[static_cast<int>(AxisId::MouseX)] = 0.7f;
    frames[3].Axes[static_cast<int>(AxisId::MouseX)] = -0.25f;
    frames[2].Buttons[static_cast<int>(ButtonId::Jump)] = true;
    // Pointer 50 rests, then drags; pointer 60 presses on the frame after 50 lifted.
    frames[0].Pointers = {{50, {640, 360}}};
    frames[1].Pointers = {{50, {640, 360}}};
    // On the 1280x720 screen (960, 180) becomes 0.75 0.25. The move splits the pointer's record
    // into two lines with the same script id, which is what makes it a drag.
    frames[2].Pointers = {{50, {960, 180}}};
    // Pointer 60 gets id 1, because reusing id 0 right after its last frame would read as a drag
    // from the old place. By frame 4 id 0 has been free for a frame, so pointer 70 may take it.
    frames[3].Pointers = {{60, {0, 720}}};
    frames[4].Pointers = {{60, {0, 720}}, {70, {1280, 0}}};
    const std::string text = Record(frames);
    EXPECT_TRUE(text.starts_with("# input recorded by babycare on a 1280x720 screen, one line a thing held\n"
                                 "# replay: babycare --headless --windowed 1280x720 --input FILE\n"))
        << text;
    // Lines are ordered by the frame on which the thing ended, not by when it began, so "3-4"
    // comes after "4".
    EXPECT_EQ(Body(text), "0-1       pointer 0 0.5 0.5\n"
                          "0-2       key Space\n"
                          "2         button Jump\n"
                          "1-2       axis \"Mouse X\" 0.7\n"
                          "2         pointer 0 0.75 0.25\n"
                          "3         axis \"Mouse X\" -0.25\n"
                          "4         key 400\n"
                          "4         pointer 0 1 0\n"
                          "3-4       pointer 1 0 1\n");
}

TEST(InputRecorder, PastTenPointersTheRestAreLeftOutWithOneWarning) {
    LogCapture log;
    RecordedFrame crowd;
    // Twelve pointers over two frames: two are left out each time, yet the warning must appear
    // once for the whole recording.
    for (int i = 0; i < 12; ++i)
        crowd.Pointers.push_back({i, {100.0f * i, 10}});
    const std::string text = Record({crowd, crowd});
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(text, "crowd", script, error)) << error;
    int down = 0;
    for (const ScriptedPointer& p : script.Sample(1).Pointers)
        down += p.Down ? 1 : 0;
    EXPECT_EQ(down, 10);
    EXPECT_EQ(log.Count("INPUT: more than ten pointers at once; the recording leaves the rest out"), 1u);
}

TEST(InputRecorder, ARecordingParsesBackToTheFramesItWasMadeFrom) {
    // The fixed seed and plain remainders give the same frames on every run and platform, so a
    // failure can be repeated.
    std::mt19937 random(9);
    auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    const glm::ivec2 screen(1366, 768); // not a round size: fractions must still give the pixel back
    std::vector<RecordedFrame> frames(400);
    bool fingerDown = false;
    glm::vec2 finger{0.0f};
    for (RecordedFrame& f : frames) {
        f.Screen = screen;
        if (chance(30)) f.Keys.set('w');
        if (chance(5)) f.Keys.set(static_cast<int>(KeyCode::Mouse0));
        if (chance(10)) f.Buttons[static_cast<int>(ButtonId::Pee)] = true;
        // Dividing by 37 gives floats with long decimal expansions; the exact comparison below
        // needs the text to carry enough digits to restore them.
        if (chance(40))
            f.Axes[static_cast<int>(AxisId::MouseY)] = static_cast<float>(random() % 1000) / 37.0f;
        if (chance(15)) fingerDown = !fingerDown;
        // On about half of the held frames the finger stays put, so the recording holds both
        // resting ranges and drags. x moves in tenths of a pixel.
        if (fingerDown && chance(50))
            finger = {static_cast<float>(random() % 13660) / 10.0f, static_cast<float>(random() % 768)};
        if (fingerDown) f.Pointers.push_back({5, finger});
    }
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(Record(frames), "random", script, error)) << error;
    bool wasDown = false;
    int presses = 0, recordedPresses = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const RecordedFrame& f = frames[i];
        const ScriptedFrame s = script.Sample(static_cast<long>(i));
        EXPECT_EQ(s.Keys, f.Keys) << i;
        EXPECT_EQ(s.Buttons, f.Buttons) << i;
        // An axis with no line for this frame comes back empty, which stands for the recorded 0.
        EXPECT_EQ(s.Axes[static_cast<int>(AxisId::MouseY)].value_or(0.0f),
                  f.Axes[static_cast<int>(AxisId::MouseY)])
            << i;
        int down = 0;
        for (const ScriptedPointer& p : s.Pointers)
            if (p.Down) {
                ++down;
                // Each recorded frame holds at most one pointer, so the first is the one to
                // compare, whatever id the script gave it.
                EXPECT_EQ(ScriptPixels(p.At, glm::dvec2(screen)), f.Pointers.front().Pixels) << i;
            }
        EXPECT_EQ(down, static_cast<int>(f.Pointers.size())) << i;
        // A press is a frame with a pointer down after one without. Comparing the totals shows
        // that separate touches were neither joined nor split.
        if (down && !wasDown) ++presses;
        if (!f.Pointers.empty() && (i == 0 || frames[i - 1].Pointers.empty())) ++recordedPresses;
        wasDown = down > 0;
    }
    EXPECT_EQ(presses, recordedPresses);
    // Guards against a random sequence with so few touches that the comparison would prove little.
    EXPECT_GT(presses, 5);
}
