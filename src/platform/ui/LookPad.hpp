#pragma once
// LookPad: a drag area for looking around. While a pointer that went down on it moves, the
// pad reports each move (canvas units, x right, y up, times Sensitivity) on its two axes as
// it arrives. The look axes add up what they are sent, so a frame's moves count once each,
// however many of them a frame holds. FrameDelta is the sum of this frame's moves; in the UI
// phase, after the frame's game code and cameras have read it, it is 0 again, so a finger
// that rests gives 0. Canvas units keep the feel the same on every screen size.

#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Transient.hpp"

#include <string>

namespace platform {

class LookPad : public PointerTarget {
  public:
    std::string XAxis = "Mouse X";
    std::string YAxis = "Mouse Y";
    float Sensitivity = 0.1f; // axis units per canvas unit dragged
    bool InvertY = false;

    static void Describe(TypeInfo<LookPad>& t);

    bool IsHeld() const { return state->Held; }
    // The sum of this frame's moves, as sent to the axes.
    glm::vec2 FrameDelta() const { return state->Reported; }

    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnUiFrame(const UiFrame& frame) override;
    void OnDisable() override;

  private:
    struct State {
        bool Held = false;
        int Pointer = MousePointerId;
        glm::vec2 Reported{0.0f};
    };
    Transient<State> state;
};

} // namespace platform
