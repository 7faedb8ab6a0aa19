#pragma once
// Joystick: an on-screen stick. A pointer that goes down in its rect takes it; the offset of
// that pointer from the rect's centre, divided by the radius, is the stick value, clamped to
// length 1 (x right, y up). The value goes out through the UI system's axis sink on every
// change, and back to 0 on release, disable or deactivation. Handle, when set, is moved to
// show the value (it should be anchored at the joystick's centre).

#include "platform/ui/PointerTarget.hpp"
#include "platform/ui/Transient.hpp"
#include "platform/ui/UiRect.hpp"

#include <string>

namespace platform {

class Joystick : public PointerTarget {
  public:
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";
    float Radius = 0.0f;   // canvas units; 0: half the smaller side of the rect
    float DeadZone = 0.0f; // 0..1: values shorter than this read 0
    Ref<UiRect> Handle;

    static void Describe(TypeInfo<Joystick>& t);

    const glm::vec2& Value() const { return state->Value; }
    bool IsHeld() const { return state->Held; }

    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnDisable() override;

  private:
    void Track(const UiPointerEvent& e);
    void Set(const glm::vec2& value, UiSystem* system);
    struct State {
        bool Held = false;
        int Pointer = MousePointerId;
        glm::vec2 Value{0.0f};
    };
    Transient<State> state;
};

} // namespace platform
