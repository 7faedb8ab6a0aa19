/*
 * Tracks one press from pointer down to up and turns it into a click, with the press state
 * outliving a disable and enable within the same frame.
 */
#include "platform/ui/Button.hpp"

#include "platform/runtime/Engine.hpp"

namespace platform {

void Button::Describe(TypeInfo<Button>& t) {
    t.Field("onClick", &Button::OnClick);
    t.Operation("Click", &Button::Click);
}

void Button::Click() {
    if (Interactable && IsActiveAndEnabled()) Clicked();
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
    // Cleared before Clicked, so listeners already see the button as released.
    press.Value = {};
    if (e.Over && e.Interactable) Clicked();
}

void Button::OnDisable() {
    Engine* engine = Engine::CurrentOrNull();
    disabledInFrame = engine ? engine->GetTime().FrameCount() : 0;
}

void Button::OnEnable() {
    Engine* engine = Engine::CurrentOrNull();
    // Without an engine there is no frame to compare, so the press is dropped.
    if (!engine || engine->GetTime().FrameCount() != disabledInFrame) press.Value = {};
}

} // namespace platform
