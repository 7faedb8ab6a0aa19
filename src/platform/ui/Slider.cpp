/*
 * Maps a pointer's position along the widget to a value, and the value back to the fill and handle
 * anchors. Pointer events go through SetFromPointer to SetValue, which stores the result, updates
 * the visuals and then runs the listeners.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Slider::Describe(TypeInfo<Slider>& t) {
    t.Field("Value", &Slider::Value);
    t.Field("MinValue", &Slider::MinValue);
    t.Field("MaxValue", &Slider::MaxValue);
    t.Field("WholeNumbers", &Slider::WholeNumbers);
    t.Field("FillRect", &Slider::FillRect);
    t.Field("HandleRect", &Slider::HandleRect);
    t.Field("onValueChanged", &Slider::OnValueChanged);
    t.Operation("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float value) {
    // std::clamp needs ordered limits, and MinValue may be the larger one for a reversed slider.
    const float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    value = std::clamp(value, lo, hi);
    if (WholeNumbers) value = std::round(value);
    if (value == Value) return;
    Value = value;
    // Done before the event, so listeners see the visuals matching the new value.
    Refresh();
    OnValueChanged.Invoke();
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero below.
    if (MaxValue == MinValue) return 0.0f;
    return std::clamp((Value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::Refresh() {
    const float t = NormalizedValue();
    if (UiRect* fill = FillRect.Get()) {
        fill->AnchorMin.x = 0.0f;
        fill->AnchorMax.x = t;
    }
    if (UiRect* handle = HandleRect.Get()) handle->AnchorMin.x = handle->AnchorMax.x = t;
}

void Slider::SetFromPointer(const UiPointerEvent& e) {
    const float width = e.LocalRect.Size().x;
    if (width <= 0.0f) return;
    const float t = std::clamp((e.LocalPosition.x - e.LocalRect.Min.x) / width, 0.0f, 1.0f);
    // With limits 10 to 20, a press a quarter of the way along gives t = 0.25 and 12.5, which
    // SetValue rounds if whole numbers are on.
    SetValue(MinValue + (MaxValue - MinValue) * t);
}

bool Slider::OnPointerDown(const UiPointerEvent& e) {
    if (drag->Held) return false;
    drag.Value = {true, e.PointerId};
    SetFromPointer(e);
    return true;
}

void Slider::OnPointerDrag(const UiPointerEvent& e) {
    if (drag->Held && e.PointerId == drag->Pointer && e.Interactable) SetFromPointer(e);
}

void Slider::OnPointerUp(const UiPointerEvent& e) {
    if (drag->Held && e.PointerId == drag->Pointer) drag.Value = {};
}

} // namespace platform
