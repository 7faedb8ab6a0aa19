#include "platform/ui/LookPad.hpp"

#include "platform/object/World.hpp"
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
    state->Sum += e.LocalDelta;
    glm::vec2 v = state->Sum * Sensitivity;
    if (InvertY) v.y = -v.y;
    Report(v, e.System);
}

void LookPad::OnPointerUp(const UiPointerEvent& e) {
    // The frame's movement stays reported until the UI phase, so a quick flick still counts.
    if (state->Held && e.PointerId == state->Pointer) state->Held = false;
}

void LookPad::OnUiFrame(const UiFrame& frame) {
    state->Sum = glm::vec2(0.0f);
    Report(glm::vec2(0.0f), frame.System);
}

void LookPad::OnDisable() {
    state->Held = false;
    state->Sum = glm::vec2(0.0f);
    Engine* engine = world().GetEngine();
    Report(glm::vec2(0.0f), engine ? engine->FindSystem<UiSystem>() : nullptr);
}

void LookPad::Report(const glm::vec2& value, UiSystem* system) {
    if (value == state->Reported) return;
    state->Reported = value;
    if (!system) return;
    system->EmitAxis(XAxis, value.x);
    system->EmitAxis(YAxis, value.y);
}

} // namespace platform
