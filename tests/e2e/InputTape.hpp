#pragma once
// What a scripted player did with the stick, the look and her fingers, frame by frame,
// written as a script for the game's `--input`, so that the game binary plays a test's game
// again (in a window, say). The player's helpers work the virtual axes and the HUD's
// pointer directly, which the game's own recorder does not see; they tell the tape instead.

#include "platform/input/InputRecorder.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/Screen.hpp"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace house_test {

class InputTape : public platform::EngineSystem {
  public:
    // Before the input system samples the frame: what the player set before the frame counts for it.
    static constexpr int Order = platform::SystemOrder::Input - 1;

    float Stick = 0.0f;               // "Vertical", held until changed
    glm::vec2 Look{0.0f};             // "Mouse X" / "Mouse Y" for the next frame only
    std::map<int, glm::vec2> Fingers; // down, by id, in pixels from the top left

    // Records from the next frame on.
    void Start() {
        text.str({});
        recorder = std::make_unique<platform::InputRecorder>(text);
    }
    // The script of everything recorded; recording stops.
    std::string Finish() {
        if (!recorder) return {};
        recorder->Finish();
        recorder.reset();
        return text.str();
    }
    long Frames() const { return recorder ? recorder->Frames() : 0; }

    void OnPhase(platform::FramePhase phase) override {
        if (phase != platform::FramePhase::Input || !recorder) return;
        platform::RecordedFrame f;
        f.Axes[static_cast<int>(platform::AxisId::Vertical)] = Stick;
        f.Axes[static_cast<int>(platform::AxisId::MouseX)] = Look.x;
        f.Axes[static_cast<int>(platform::AxisId::MouseY)] = Look.y;
        Look = glm::vec2(0.0f);
        for (const auto& [id, at] : Fingers)
            f.Pointers.push_back({id, at});
        f.Screen = {platform::Screen::Width(), platform::Screen::Height()};
        recorder->Record(f);
    }

  private:
    std::ostringstream text;
    std::unique_ptr<platform::InputRecorder> recorder;
};

} // namespace house_test
