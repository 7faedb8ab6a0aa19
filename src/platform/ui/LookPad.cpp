#include "platform/ui/LookPad.hpp"

#include "platform/ui/UiSystem.hpp"

namespace platform {

void LookPad::Describe(TypeInfo<LookPad>& t) {
    t.Field("XAxis", &LookPad::XAxis);
    t.Field("YAxis", &LookPad::YAxis);
    t.Field("Sensitivity", &LookPad::Sensitivity);
    t.Field("InvertY", &LookPad::InvertY);
}

bool LookPad::OnPointerDown(const UiPointerEvent& e) {
    if (state->Held) return false;
    state->Held = true;
    state->Pointer = e.PointerId;
    return true;
}

void LookPad::OnPointerDrag(const UiPointerEvent& e) {
    if (!state->Held || e.PointerId != state->Pointer || !e.Interactable) return;
    glm::vec2 v = e.LocalDelta * Sensitivity;
    if (InvertY) v.y = -v.y;
    state->Reported += v;
    // Each move once: a running sum sent to axes that add would count early moves again.
    if (!e.System) return;
    if (v.x != 0.0f) e.System->EmitAxis(XAxis, v.x);
    if (v.y != 0.0f) e.System->EmitAxis(YAxis, v.y);
}

void LookPad::OnPointerUp(const UiPointerEvent& e) {
    // The frame's movement stays reported until the UI phase, so a quick flick still counts.
    if (state->Held && e.PointerId == state->Pointer) state->Held = false;
}

void LookPad::OnUiFrame(const UiFrame&) {
    state->Reported = glm::vec2(0.0f);
}

void LookPad::OnDisable() {
    state->Held = false;
    state->Reported = glm::vec2(0.0f);
}

} // namespace platform
