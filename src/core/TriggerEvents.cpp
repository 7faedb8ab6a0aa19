/*
 * Turns tagged trigger contacts and button presses into event-list calls. Entering or leaving a
 * volume invokes the component's own list, then the attached conditional one if it is set. A leave
 * also hides the button held by a ButtonEventsAssign on the same object. That component works in a
 * cycle: AssignEvents shows the button and listens, a press runs Events, and Events or
 * CancelEvents clears the listener and hides the button again.
 */
#include "core/TriggerEvents.hpp"

#include "level/UIManager.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/physics/Collider.hpp"

void ConditionalTriggerEvents::Describe(platform::TypeInfo<ConditionalTriggerEvents>& t) {
    t.Field("OnTriggerEvent", &ConditionalTriggerEvents::OnTriggerEvent);
    t.Operation<&ConditionalTriggerEvents::OnEvent>("OnEvent");
}

namespace Nook {

void TriggerEvents::Describe(platform::TypeInfo<TriggerEvents>& t) {
    t.Field("TriggerTags", &TriggerEvents::TriggerTags);
    t.Field("OnTriggerEnterEvent", &TriggerEvents::OnTriggerEnterEvent);
    t.Field("OnTriggerExitEvent", &TriggerEvents::OnTriggerExitEvent);
    // The conditional references are not described as fields; these operations attach and detach
    // them.
    t.Operation<&TriggerEvents::AddOnEnterConditionalEvent>("AddOnEnterConditionalEvent");
    t.Operation<&TriggerEvents::AddOnExitConditionalEvent>("AddOnExitConditionalEvent");
    t.Operation<&TriggerEvents::RemoveOnEnterConditionalEvent>("RemoveOnEnterConditionalEvent");
    t.Operation<&TriggerEvents::RemoveOnExitConditionalEvent>("RemoveOnExitConditionalEvent");
}

bool TriggerEvents::CheckTags(const platform::Collider& other, const std::string& tag) {
    return other.gameObject().CompareTag(tag);
}

void TriggerEvents::OnTriggerEnter(platform::Collider& other) {
    hasEvents = true;
    // The loop does not stop at a match, so a tag listed twice fires the lists twice.
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        OnTriggerEnterEvent.Invoke();
        if (OnEnterConditionalEvents) OnEnterConditionalEvents->OnTriggerEvent.Invoke();
    }
}

void TriggerEvents::OnTriggerExit(platform::Collider& other) {
    hasEvents = false;
    for (const std::string& tag : TriggerTags) {
        if (!CheckTags(other, tag)) continue;
        OnTriggerExitEvent.Invoke();
        if (OnExitConditionalEvents) OnExitConditionalEvents->OnTriggerEvent.Invoke();
        if (auto* assign = GetComponent<ButtonEventsAssign>(); assign && assign->Button) assign->HideButton();
    }
}

void ButtonEventsAssign::Describe(platform::TypeInfo<ButtonEventsAssign>& t) {
    t.Field("Button", &ButtonEventsAssign::Button);
    t.Field("OnButtonClick", &ButtonEventsAssign::OnButtonClick);
    t.Operation<&ButtonEventsAssign::AssignEvents>("AssignEvents");
    t.Operation<&ButtonEventsAssign::Events>("Events");
    t.Operation<&ButtonEventsAssign::CancelEvents>("CancelEvents");
    t.Operation<&ButtonEventsAssign::AddConditionalEvent>("AddConditionalEvent");
    t.Operation<&ButtonEventsAssign::RemoveConditionalEvent>("RemoveConditionalEvent");
}

void ButtonEventsAssign::HideButton() {
    if (Button) Button->gameObject().SetActive(false);
}

void ButtonEventsAssign::AssignEvents() {
    // A button found through the HUD is kept, so later calls skip the lookup; with no button at
    // all nothing is offered.
    if (!Button)
        if (UIManager* hud = UIManager::For("lending the action button")) Button = hud->ActionButton;
    if (!Button) return;
    Button->gameObject().SetActive(true);
    // The button may still carry another borrower's listener, which would fire on the same press.
    Button->OnClick.RemoveAllListeners();
    // The listener holds a Ref and tests it, so a press after this component is gone does nothing.
    platform::Ref<ButtonEventsAssign> self(this);
    Button->OnClick.AddListener([self] {
        if (self) self->Events();
    });
}

// Runs the lists first, then drops the listener, so another press does nothing until AssignEvents
// is called again.
void ButtonEventsAssign::Events() {
    OnButtonClick.Invoke();
    if (ConditionalEvents) ConditionalEvents->OnTriggerEvent.Invoke();
    if (Button) Button->OnClick.RemoveAllListeners();
    HideButton();
}

void ButtonEventsAssign::CancelEvents() {
    HideButton();
    if (Button) Button->OnClick.RemoveAllListeners();
}

} // namespace Nook
