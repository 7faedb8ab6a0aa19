#pragma once
// LookPad: a drag area for looking around. While a pointer that went down on it moves, the
// pad reports the sum of this frame's movement (canvas units, x right, y up, times
// Sensitivity) on its two axes as the moves arrive; in the UI phase, after the frame's
// game code and cameras have read it, it reports 0 again, so a finger that rests gives 0.
// Canvas units keep the feel the same on every screen size.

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
    // What the axes read now.
    glm::vec2 FrameDelta() const { return state->Reported; }

    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnUiFrame(const UiFrame& frame) override;
    void OnDisable() override;

  private:
    void Report(const glm::vec2& value, UiSystem* system);
    struct State {
        bool Held = false;
        int Pointer = MousePointerId;
        glm::vec2 Sum{0.0f};
        glm::vec2 Reported{0.0f};
    };
    Transient<State> state;
};

} // namespace platform
