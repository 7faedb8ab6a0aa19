/*
 * Applies a state tint once per UI frame, then lets the derived widget refresh itself.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/object/GameObject.hpp"

namespace platform {

void Selectable::Describe(TypeInfo<Selectable>& t) {
    t.Field("NormalColor", &Selectable::NormalColor);
    t.Field("PressedColor", &Selectable::PressedColor);
    t.Field("DisabledColor", &Selectable::DisabledColor);
    t.Field("TargetGraphic", &Selectable::TargetGraphic);
}

Graphic* Selectable::Tinted() const {
    // An assigned graphic wins over the one on the same object; with neither, the result is null
    // and tinting is skipped.
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnUiFrame(const UiFrame& frame) {
    if (Graphic* g = Tinted()) {
        // Not interactable outranks pressed, so a widget disabled mid-press shows DisabledColor.
        if (!frame.Interactable)
            g->SetTint(DisabledColor);
        else if (ShowsPressed())
            g->SetTint(PressedColor);
        else
            g->SetTint(NormalColor);
    }
    Refresh();
}

} // namespace platform
