/*
 * Compares each frame with the ranges still open and writes a line whenever one of them ends. An
 * open range is just its first frame number plus the value or position it holds, so the recorder's
 * state does not grow with the length of the recording. Record must be called once for each frame
 * and in order, since it counts the frames itself, and Finish must come last to write what is
 * still held.
 */
#include "platform/input/InputRecorder.hpp"

#include "platform/log/Log.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdio>
#include <string>

namespace platform {

namespace {

std::string Quoted(std::string_view name) {
    if (name.find(' ') == std::string_view::npos) return std::string(name);
    return "\"" + std::string(name) + "\"";
}

std::string Number(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The shortest fraction of `size` that a replay turns back into `pixels` exactly.
std::string Fraction(float pixels, int size) {
    pixels = std::clamp(pixels, 0.0f, static_cast<float>(size));
    char buffer[32];
    // Tries one more digit at a time until the replay's own conversion returns the pixel. 640 of
    // 1280 is first tried as 0.5.
    for (int digits = 1; digits <= 12; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*f", digits, static_cast<double>(pixels) / size);
        double parsed = 0.0;
        const char* end = buffer + std::char_traits<char>::length(buffer);
        std::from_chars(buffer, end, parsed);
        if (ScriptPixels(glm::dvec2(parsed), glm::dvec2(size)).x == pixels) {
            std::string text(buffer);
            // Turns 0.0 into 0 and 1.0 into 1; the search for a point protects the zeros of a
            // whole number.
            while (text.size() > 1 && text.back() == '0' && text.find('.') != std::string::npos)
                text.pop_back();
            if (text.back() == '.') text.pop_back();
            return text;
        }
    }
    std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(pixels) / size);
    return buffer;
}

std::string KeyText(int code) {
    const std::string_view name = KeyCodeName(code);
    // The name is used only if it is one word and reads back as this very code; otherwise the
    // number is written.
    if (!name.empty() && name.find(' ') == std::string_view::npos &&
        static_cast<int>(KeyCodeFromName(name)) == code)
        return std::string(name);
    return std::to_string(code);
}

} // namespace

InputRecorder::InputRecorder(std::ostream& o) : out(o) {
    // -1 marks no open range, because 0 is a valid first frame.
    keyFrom.fill(-1);
    buttonFrom.fill(-1);
    axisFrom.fill(-1);
}

void InputRecorder::Header(glm::ivec2 screen) {
    if (wroteHeader) return;
    wroteHeader = true;
    const std::string size = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    out << "# input recorded by babycare on a " << size << " screen, one line a thing held\n"
        << "# replay: babycare --headless --windowed " << size << " --input FILE\n";
}

void InputRecorder::Line(long first, long last, const std::string& command) {
    std::string frames = std::to_string(first);
    if (last != first) frames += "-" + std::to_string(last);
    // Pads to ten columns but leaves at least one space, so 3-5 gets seven and a very long range
    // still stands apart from its command.
    frames.resize(std::max<std::size_t>(frames.size() + 1, 10), ' ');
    out << frames << command << '\n';
}

void InputRecorder::EndFinger(int f, long last) {
    Finger& finger = fingers[f];
    if (!finger.Down) return;
    // Uses the screen size the range began with, since its pixels belong to that size.
    Line(finger.First, last,
         "pointer " + std::to_string(f) + " " + Fraction(finger.Pixels.x, finger.Screen.x) + " " +
             Fraction(finger.Pixels.y, finger.Screen.y));
    finger.Down = false;
}

void InputRecorder::Record(const RecordedFrame& in) {
    assert(!finished && "recording after Finish");
    Header(in.Screen);
    // A thing found gone in this frame was last held in the one before: a key down in frames 3 to
    // 5 is closed in frame 6 as 3-5.
    const long last = frame - 1;

    for (int code = 1; code < KeyCodeLimit; ++code) {
        const bool held = in.Keys.test(static_cast<std::size_t>(code));
        if (held == (keyFrom[code] >= 0)) continue;
        if (held) {
            keyFrom[code] = frame;
        } else {
            Line(keyFrom[code], last, "key " + KeyText(code));
            keyFrom[code] = -1;
        }
    }
    for (std::size_t b = 0; b < ButtonNames.size(); ++b) {
        if (in.Buttons[b] == (buttonFrom[b] >= 0)) continue;
        if (in.Buttons[b]) {
            buttonFrom[b] = frame;
        } else {
            Line(buttonFrom[b], last, "button " + Quoted(ButtonNames[b]));
            buttonFrom[b] = -1;
        }
    }
    for (std::size_t a = 0; a < AxisNames.size(); ++a) {
        const float value = in.Axes[a];
        if (axisFrom[a] >= 0 && value == axisValue[a]) continue;
        if (axisFrom[a] >= 0)
            Line(axisFrom[a], last, "axis " + Quoted(AxisNames[a]) + " " + Number(axisValue[a]));
        // Zero is rest and opens no range; a change from 0.5 to 1 ends one line and starts the
        // next in this frame.
        axisFrom[a] = value != 0.0f ? frame : -1;
        axisValue[a] = value;
    }

    // Fingers whose pointer lifted end; those that moved end and start again (a drag).
    std::vector<bool> seen(in.Pointers.size(), false);
    for (int f = 0; f < ScriptFingerIds; ++f) {
        Finger& finger = fingers[f];
        if (!finger.Down) continue;
        const auto it = std::find_if(in.Pointers.begin(), in.Pointers.end(),
                                     [&](const RecordedFrame::Pointer& p) { return p.Id == finger.Id; });
        if (it == in.Pointers.end()) {
            EndFinger(f, last);
            // Last held in frame 7 and gone in 8, the finger id is free again from 9, which leaves
            // a gap in the script.
            finger.FreeFrom = frame + 1;
            continue;
        }
        seen[static_cast<std::size_t>(it - in.Pointers.begin())] = true;
        // A new screen size also splits the range, because the same pixel is then another
        // fraction.
        if (it->Pixels != finger.Pixels || in.Screen != finger.Screen) {
            EndFinger(f, last);
            finger = {true, it->Id, frame, it->Pixels, in.Screen, 0};
        }
    }
    for (std::size_t i = 0; i < in.Pointers.size(); ++i) {
        if (seen[i]) continue;
        int free = -1;
        for (int f = 0; f < ScriptFingerIds && free < 0; ++f)
            if (!fingers[f].Down && fingers[f].FreeFrom <= frame) free = f;
        if (free < 0) {
            if (!warnedFull)
                LogWarning("INPUT: more than ten pointers at once; the recording leaves the rest out");
            warnedFull = true;
            // A pointer left out has no finger, so it is tried again each frame and starts a range
            // once one is free.
            continue;
        }
        fingers[free] = {true, in.Pointers[i].Id, frame, in.Pointers[i].Pixels, in.Screen, 0};
    }
    ++frame;
}

void InputRecorder::Finish() {
    if (finished) return;
    finished = true;
    if (!wroteHeader) out << "# input recorded by babycare: no frames\n";
    wroteHeader = true;
    const long last = frame - 1;
    for (int code = 1; code < KeyCodeLimit; ++code)
        if (keyFrom[code] >= 0) Line(keyFrom[code], last, "key " + KeyText(code));
    for (std::size_t b = 0; b < ButtonNames.size(); ++b)
        if (buttonFrom[b] >= 0) Line(buttonFrom[b], last, "button " + Quoted(ButtonNames[b]));
    for (std::size_t a = 0; a < AxisNames.size(); ++a)
        if (axisFrom[a] >= 0)
            Line(axisFrom[a], last, "axis " + Quoted(AxisNames[a]) + " " + Number(axisValue[a]));
    for (int f = 0; f < ScriptFingerIds; ++f)
        EndFinger(f, last);
    out.flush();
}

} // namespace platform
