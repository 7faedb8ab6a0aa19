/*
 * Turns one pointer's press into a down and an up report under ButtonName; the stored pointer id
 * decides whose up counts, and a disable while held sends the up instead.
 */
#include "platform/ui/HoldButton.hpp"

#include "platform/object/World.hpp"
#include "platform/ui/UiSystem.hpp"

namespace platform {

void HoldButton::Describe(TypeInfo<HoldButton>& t) {
    t.Field("ButtonName", &HoldButton::ButtonName);
}

bool HoldButton::OnPointerDown(const UiPointerEvent& e) {
    if (hold->Held) return false;
    hold.Value = {true, e.PointerId};
    e.System->EmitButton(ButtonName, true);
    return true;
}

void HoldButton::OnPointerUp(const UiPointerEvent& e) {
    if (!hold->Held || e.PointerId != hold->Pointer) return;
    hold.Value = {};
    e.System->EmitButton(ButtonName, false);
}

void HoldButton::OnDisable() {
    if (!hold->Held) return;
    // Reset first, so a later up from that pointer finds nothing held and the release is not sent
    // twice.
    hold.Value = {};
    Engine* engine = world().GetEngine();
    if (UiSystem* ui = engine ? engine->FindSystem<UiSystem>() : nullptr) ui->EmitButton(ButtonName, false);
}

} // namespace platform
