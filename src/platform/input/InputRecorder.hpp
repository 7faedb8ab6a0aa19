#pragma once
// InputRecorder: writes what a player did, frame by frame, as a script in the ScriptedInput
// text form, so that `--input` plays it again. Each thing held over consecutive frames (a
// key, a button, an axis value, a finger at one place) becomes one ranged line, written when
// it ends; a finger that moves continues its previous range, which the script reads as a
// drag. Lines are therefore in the order their ranges end.
//
// Pointers get finger ids 0 to 9 in the order they go down (the lowest free one; a finger
// id is not reused on the frame after it lifted, so two presses never read as one drag).
// Positions are written as fractions of the screen with the fewest digits that give back
// the same pixel at the recorded screen size. Past ten pointers at once, the extra ones are
// left out with one warning. The first lines are comments that name the screen size, which a
// headless replay should be given (--windowed WxH) to place every finger on the same pixel.

#include "platform/input/InputNames.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/input/ScriptedInput.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <ostream>
#include <vector>

namespace platform {

// One frame's input as the player gave it.
struct RecordedFrame {
    struct Pointer {
        std::int64_t Id;  // any id, as long as it stays the same while the pointer is down
        glm::vec2 Pixels; // top-left origin
    };
    std::bitset<KeyCodeLimit> Keys;
    std::array<bool, ButtonNames.size()> Buttons{};
    std::array<float, AxisNames.size()> Axes{}; // 0: nothing to record
    std::vector<Pointer> Pointers;
    glm::ivec2 Screen{1280, 720}; // pixels
};

class InputRecorder {
  public:
    // Lines go to `out` as their ranges end (the header with the first frame); `out` must
    // outlive the recorder.
    explicit InputRecorder(std::ostream& out);
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // The next frame, numbered from 0.
    void Record(const RecordedFrame& frame);
    // Ends every open range at the last recorded frame. Nothing may be recorded after it.
    void Finish();
    long Frames() const { return frame; }

  private:
    struct Finger {
        bool Down = false;
        std::int64_t Id = 0;
        long First = 0;
        glm::vec2 Pixels{0.0f};
        glm::ivec2 Screen{1, 1};
        long FreeFrom = 0; // first frame a new press may take this finger id
    };
    void Header(glm::ivec2 screen);
    void Line(long first, long last, const std::string& command);
    void EndFinger(int finger, long last);

    std::ostream& out;
    long frame = 0;
    std::array<long, KeyCodeLimit> keyFrom;
    std::array<long, ButtonNames.size()> buttonFrom;
    std::array<long, AxisNames.size()> axisFrom;
    std::array<float, AxisNames.size()> axisValue{};
    std::array<Finger, ScriptFingerIds> fingers{};
    bool warnedFull = false;
    bool wroteHeader = false;
    bool finished = false;
};

} // namespace platform
