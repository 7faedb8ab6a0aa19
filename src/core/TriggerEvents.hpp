#pragma once
// Scene event components that turn trigger volumes and buttons into event-list calls:
//  - Nook::TriggerEvents fires its lists when an object with one of its tags enters or leaves
//    the volume on its object, plus an optional conditional reaction attached at run time.
//  - ConditionalTriggerEvents is such an attachable reaction.
//  - Nook::ButtonEventsAssign lends a button (by default the HUD's action button) to a local
//    purpose: shown while offered, firing this component's list once when pressed.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/ui/Button.hpp"

#include <string>
#include <vector>

class ConditionalTriggerEvents : public platform::Behaviour {
  public:
    platform::EventList OnTriggerEvent;
    static void Describe(platform::TypeInfo<ConditionalTriggerEvents>& t);
    void OnEvent() { OnTriggerEvent.Invoke(); }
};

namespace Nook {

class TriggerEvents : public platform::Behaviour {
  public:
    std::vector<std::string> TriggerTags{"Player"};
    bool hasEvents = false;
    platform::EventList OnTriggerEnterEvent;
    platform::EventList OnTriggerExitEvent;
    platform::Ref<ConditionalTriggerEvents> OnEnterConditionalEvents;
    platform::Ref<ConditionalTriggerEvents> OnExitConditionalEvents;

    static void Describe(platform::TypeInfo<TriggerEvents>& t);
    // A volume switched off hears no leave, and switched on again it hears a fresh enter from
    // whoever stands in it: what it knew before is stale.
    void OnEnable() override { hasEvents = false; }
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    void AddOnEnterConditionalEvent(ConditionalTriggerEvents* events) { OnEnterConditionalEvents = events; }
    void AddOnExitConditionalEvent(ConditionalTriggerEvents* events) { OnExitConditionalEvents = events; }
    void RemoveOnEnterConditionalEvent() { OnEnterConditionalEvents = nullptr; }
    void RemoveOnExitConditionalEvent() { OnExitConditionalEvents = nullptr; }
    static bool CheckTags(const platform::Collider& other, const std::string& tag);
};

class ButtonEventsAssign : public platform::Behaviour {
  public:
    platform::Ref<platform::Button> Button;
    platform::EventList OnButtonClick;
    platform::Ref<ConditionalTriggerEvents> ConditionalEvents;

    static void Describe(platform::TypeInfo<ButtonEventsAssign>& t);
    void AssignEvents();
    void Events();
    void CancelEvents();
    void AddConditionalEvent(ConditionalTriggerEvents* events) { ConditionalEvents = events; }
    void RemoveConditionalEvent() { ConditionalEvents = nullptr; }
    void HideButton();
};

} // namespace Nook
