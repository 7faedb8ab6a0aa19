/*
 * Keeps an on/off state, its checkmark object and its listeners in step, with clicks and code both
 * going through SetIsOn.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/object/GameObject.hpp"

namespace platform {

void Toggle::Describe(TypeInfo<Toggle>& t) {
    t.Field("IsOn", &Toggle::IsOn);
    t.Field("Checkmark", &Toggle::Checkmark);
    t.Field("onValueChanged", &Toggle::OnValueChanged);
    t.Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == IsOn) return;
    // Stored before Refresh and the event, so both see the new state.
    IsOn = on;
    Refresh();
    OnValueChanged.Invoke();
}

void Toggle::Refresh() {
    if (GameObject* mark = Checkmark.Get(); mark && mark->ActiveSelf() != IsOn) mark->SetActive(IsOn);
}

void Toggle::Clicked() {
    SetIsOn(!IsOn);
    OnClick.Invoke();
}

} // namespace platform
