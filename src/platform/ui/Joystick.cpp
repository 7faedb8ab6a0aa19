/*
 * Turns one held pointer into a two-axis value. Down and drag events go through Track, which
 * computes the value and moves the handle; release and disable bypass it and pass zero. Both
 * routes end in Set, which stores the value and sends the axes when it changed.
 */
#include "platform/ui/Joystick.hpp"

#include "platform/object/World.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>

namespace platform {

void Joystick::Describe(TypeInfo<Joystick>& t) {
    t.Field("HorizontalAxis", &Joystick::HorizontalAxis);
    t.Field("VerticalAxis", &Joystick::VerticalAxis);
    t.Field("Radius", &Joystick::Radius);
    t.Field("DeadZone", &Joystick::DeadZone);
    t.Field("Handle", &Joystick::Handle);
}

bool Joystick::OnPointerDown(const UiPointerEvent& e) {
    if (state->Held) return false;
    state->Held = true;
    state->Pointer = e.PointerId;
    Track(e);
    return true;
}

void Joystick::OnPointerDrag(const UiPointerEvent& e) {
    if (state->Held && e.PointerId == state->Pointer) Track(e);
}

void Joystick::OnPointerUp(const UiPointerEvent& e) {
    if (!state->Held || e.PointerId != state->Pointer) return;
    state->Held = false;
    Set(glm::vec2(0.0f), e.System);
}

void Joystick::OnDisable() {
    state->Held = false;
    Engine* engine = world().GetEngine();
    Set(glm::vec2(0.0f), engine ? engine->FindSystem<UiSystem>() : nullptr);
}

void Joystick::Track(const UiPointerEvent& e) {
    const glm::vec2 size = e.LocalRect.Size();
    const float radius = Radius > 0.0f ? Radius : std::min(size.x, size.y) * 0.5f;
    if (radius <= 0.0f) return;
    glm::vec2 v = (e.LocalPosition - e.LocalRect.Center()) / radius;
    // Measured before the clamp and used by both tests below: radius 50 and an offset of (60, 80)
    // give (1.2, 1.6), length 2, and v becomes (0.6, 0.8).
    const float length = glm::length(v);
    if (length > 1.0f) v /= length;
    if (length < DeadZone) v = glm::vec2(0.0f);
    if (UiRect* handle = Handle.Get()) handle->AnchoredPosition = v * radius;
    Set(v, e.System);
}

void Joystick::Set(const glm::vec2& value, UiSystem* system) {
    // An unchanged value sends nothing, so disabling a stick at rest stays silent.
    if (value == state->Value) return;
    state->Value = value;
    // Release and disable do not pass through Track, so the handle is recentred here.
    if (UiRect* handle = Handle.Get(); handle && value == glm::vec2(0.0f))
        handle->AnchoredPosition = glm::vec2(0.0f);
    if (!system) return;
    system->EmitAxis(HorizontalAxis, value.x);
    system->EmitAxis(VerticalAxis, value.y);
}

} // namespace platform
