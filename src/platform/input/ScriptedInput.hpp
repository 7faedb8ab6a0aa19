#pragma once
// ScriptedInput: per-frame input for tests and replays. A script is a list of settings, each
// holding for an inclusive range of frames: an axis value, a button held, a key held, a
// finger down on the screen. Frame 0 is the first frame after the script is attached to the
// input system; press and release edges come from the held state changing between frames.
//
// Text form, one setting a line, '#' starts a comment, names with spaces in double quotes:
//
//     # frames  command
//     0-59      axis Vertical 1        # axis NAME VALUE
//     30-90     axis "Mouse X" 0.5
//     60        key 32                 # key CODE, or key NAME (Space, LeftShift, c, ...)
//     60-61     button Jump            # button NAME
//     120       tap 0.74 0.78          # a finger down on frame 120, up on frame 121
//     200-260   pointer 1 0.20 0.70    # finger 1 (0-9) down on every frame of the range
//     261-300   pointer 1 0.25 0.70    # continues the range above: a drag
//
// Pointer positions are fractions of the screen from its top-left corner (0..1), so a
// script plays the same at any window size. A finger is down on every frame some line of
// its id covers and lifts on the first frame none does; where two lines of one finger cover
// a frame, the later line's position wins, as for axes. Taps use a finger of their own, and
// each tap is a new press even on the frame after another.
//
// Settings for different things combine; where two lines set the same axis on the same
// frame, the later line wins. Names are checked when the script loads.

#include "platform/input/InputNames.hpp"
#include "platform/input/KeyCode.hpp"

#include <glm/ext/vector_double2.hpp>
#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Fingers a script can hold: ids 0 to 9 for `pointer`, and one more for `tap`.
inline constexpr int ScriptFingerIds = 10;
inline constexpr int ScriptTapFinger = ScriptFingerIds;
// The last frame a script may name: over 190 days at 60 frames a second, and far enough
// from the limits of the frame counters that "the frame after the last" never overflows.
inline constexpr long ScriptMaxFrame = 999'999'999;

struct ScriptedPointer {
    bool Down = false;
    bool NewPress = false; // a tap: pressed on this frame even if it was down on the last one
    glm::dvec2 At{0.0};    // fraction of the screen, top-left origin (double: every pixel of a
                           // large screen has a fraction that gives it back exactly)
};

// A script position in pixels on a screen of `size` pixels, as the input system places its
// fingers (and the recorder checks that its fractions come back to the same pixel).
inline glm::vec2 ScriptPixels(glm::dvec2 fraction, glm::dvec2 size) {
    return glm::vec2(fraction * size);
}

// What the script says for one frame.
struct ScriptedFrame {
    std::array<std::optional<float>, AxisNames.size()> Axes; // empty: the script leaves the axis alone
    std::array<bool, ButtonNames.size()> Buttons{};
    std::bitset<KeyCodeLimit> Keys;
    std::array<ScriptedPointer, ScriptFingerIds + 1> Pointers{}; // by finger; the last is the tap finger
};

class ScriptedInput {
  public:
    // Builders for tests; frames are inclusive and must satisfy 0 <= first <= last <=
    // ScriptMaxFrame; finger 0 to 9, positions as fractions of the screen.
    ScriptedInput& Axis(long first, long last, AxisId axis, float value);
    ScriptedInput& Button(long first, long last, ButtonId button);
    ScriptedInput& Key(long first, long last, KeyCode key);
    ScriptedInput& Pointer(long first, long last, int finger, glm::dvec2 at);
    ScriptedInput& Tap(long frame, glm::dvec2 at);

    // Reads the text form. On a bad line returns false with "SOURCE:LINE: what is wrong" in
    // `error` and leaves `out` untouched.
    static bool Parse(std::string_view text, std::string_view sourceName, ScriptedInput& out,
                      std::string& error);
    // Parse on a file's contents; messages name the file by `path` as given. Only a regular
    // file is read (a directory or a pipe is refused).
    static bool LoadFile(const std::string& path, ScriptedInput& out, std::string& error);

    // What the script holds on `frame`. Frames asked in rising order (as the input system
    // plays them) cost only the settings that start, end or hold there, however long the
    // script; asking for an earlier frame starts again from the top.
    ScriptedFrame Sample(long frame) const;
    // The last frame any setting covers; -1 for an empty script.
    long LastFrame() const { return lastFrame; }
    bool Empty() const { return settings.empty(); }

  private:
    enum class Kind { Axis, Button, Key, Pointer };
    struct Setting {
        long First;
        long Last;
        Kind What;
        int Index; // axis index, button index, key code or finger
        float Value;
        glm::dvec2 At{0.0};
    };
    void Add(const Setting& s);
    void Seek(long frame) const;

    std::vector<Setting> settings; // in file order, so later settings override earlier ones
    long lastFrame = -1;

    // The frame index: settings by first frame, and those covering the last frame sampled
    // (by file order). Rebuilt when a setting is added.
    mutable std::vector<std::size_t> byFirst;
    mutable std::vector<std::size_t> active;
    mutable std::size_t nextToStart = 0;
    mutable long cursor = -1;
    mutable bool indexed = false;
};

} // namespace platform
