#pragma once
// ScriptedInput: per-frame input for tests and replays. A script is a list of settings, each
// holding for an inclusive range of frames: an axis value, a button held, a key held.
// Frame 0 is the first frame after the script is attached to the input system; press and
// release edges come from the held state changing between frames.
//
// Text form, one setting a line, '#' starts a comment, names with spaces in double quotes:
//
//     # frames  command
//     0-59      axis Vertical 1        # axis NAME VALUE
//     30-90     axis "Mouse X" 0.5
//     60        key 32                 # key CODE, or key NAME (Space, LeftShift, c, ...)
//     60-61     button Jump            # button NAME
//
// Settings for different things combine; where two lines set the same axis on the same
// frame, the later line wins. Axis and button names are checked when the script loads.

#include "platform/input/InputNames.hpp"
#include "platform/input/KeyCode.hpp"

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the script says for one frame.
struct ScriptedFrame {
    std::array<std::optional<float>, AxisNames.size()> Axes; // empty: the script leaves the axis alone
    std::array<bool, ButtonNames.size()> Buttons{};
    std::bitset<KeyCodeLimit> Keys;
};

class ScriptedInput {
  public:
    // Builders for tests; frames are inclusive and must satisfy 0 <= first <= last.
    ScriptedInput& Axis(long first, long last, AxisId axis, float value);
    ScriptedInput& Button(long first, long last, ButtonId button);
    ScriptedInput& Key(long first, long last, KeyCode key);

    // Reads the text form. On a bad line returns false with "SOURCE:LINE: what is wrong" in
    // `error` and leaves `out` untouched.
    static bool Parse(std::string_view text, std::string_view sourceName, ScriptedInput& out,
                      std::string& error);
    // Parse on a file's contents; messages name the file by `path` as given.
    static bool LoadFile(const std::string& path, ScriptedInput& out, std::string& error);

    ScriptedFrame Sample(long frame) const;
    // The last frame any setting covers; -1 for an empty script.
    long LastFrame() const { return lastFrame; }
    bool Empty() const { return settings.empty(); }

  private:
    enum class Kind { Axis, Button, Key };
    struct Setting {
        long First;
        long Last;
        Kind What;
        int Index; // axis index, button index or key code
        float Value;
    };
    void Add(const Setting& s);

    std::vector<Setting> settings; // in file order, so later settings override earlier ones
    long lastFrame = -1;
};

} // namespace platform
