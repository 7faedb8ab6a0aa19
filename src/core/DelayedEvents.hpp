#pragma once
// Scene event components that fire their lists later or on another's behalf:
//  - EventTriggersDelay fires its list a while after its object is enabled.
//  - DelayTriggerEvent fires its list after a given time, counting down on a label if it has one.
//  - ButtonInvoker presses a button in code, as a finger would.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

class EventTriggersDelay : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<EventTriggersDelay>& t);

    float EnableDelay = 0.0f; // seconds of scaled time
    platform::EventList OnEnableEvent;

    // Each enabling starts its own wait.
    void OnEnable() override;

  private:
    platform::Routine Delayed();
};

class DelayTriggerEvent : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<DelayTriggerEvent>& t);

    platform::EventList Events;
    platform::Ref<platform::Text> TimerText; // optional: shows the whole seconds left
    bool IgnoreTimeScale = false;            // without a label: wait real seconds

    // Each call starts another, independent wait.
    void TriggerEvent(float time);

  private:
    platform::Routine CountDown(float time);
};

class ButtonInvoker : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<ButtonInvoker>& t);

    platform::Ref<platform::Button> Button;

    void OnClickInvokeButtton();
};
