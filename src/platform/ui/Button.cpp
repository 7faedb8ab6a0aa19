#include "platform/ui/Button.hpp"

namespace platform {

void Button::Describe(TypeInfo<Button>& t) {
    t.Field("onClick", &Button::OnClick);
    t.Operation("Click", &Button::Click);
}

void Button::Click() {
    if (Interactable && IsActiveAndEnabled()) OnClick.Invoke();
}

bool Button::OnPointerDown(const UiPointerEvent& e) {
    if (press->Held) return false;
    press.Value = {true, true, e.PointerId};
    return true;
}

void Button::OnPointerDrag(const UiPointerEvent& e) {
    if (press->Held && e.PointerId == press->Pointer) press->Over = e.Over;
}

void Button::OnPointerUp(const UiPointerEvent& e) {
    if (!press->Held || e.PointerId != press->Pointer) return;
    press.Value = {};
    if (e.Over && e.Interactable) OnClick.Invoke();
}

} // namespace platform
