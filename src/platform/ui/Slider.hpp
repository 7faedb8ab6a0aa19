#pragma once
// Slider: a value between MinValue and MaxValue set by pressing or dragging along its rect
// from left (min) to right (max). FillRect, when set, is stretched from the left to the
// value; HandleRect is anchored at the value. "onValueChanged" runs on every change.

#include "platform/reflect/EventList.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Transient.hpp"
#include "platform/ui/UiRect.hpp"

namespace platform {

class Slider : public Selectable {
  public:
    float Value = 0.0f;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    Ref<UiRect> FillRect;
    Ref<UiRect> HandleRect;
    EventList OnValueChanged; // the "onValueChanged" field

    static void Describe(TypeInfo<Slider>& t);

    // Clamps (and rounds, for whole numbers); runs onValueChanged when the value moved.
    void SetValue(float value);
    // 0..1 position of the value between min and max.
    float NormalizedValue() const;

    void Start() override { Refresh(); }
    bool OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    bool ShowsPressed() const override { return drag->Held; }
    void Refresh() override;
    void OnDisable() override { drag.Value = {}; }

  private:
    void SetFromPointer(const UiPointerEvent& e);
    struct Drag {
        bool Held = false;
        int Pointer = MousePointerId;
    };
    Transient<Drag> drag;
};

} // namespace platform
