#pragma once
// EventTriggers: fires its lists at the lifecycle moments of its object: creation, enabling,
// the first frame and disabling.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"

class EventTriggers : public platform::Behaviour {
  public:
    platform::EventList OnAwakeEvent;
    platform::EventList OnEnableEvent;
    platform::EventList OnStartEvent;
    platform::EventList OnDisableEvents;

    static void Describe(platform::TypeInfo<EventTriggers>& t);
    void Awake() override { OnAwakeEvent.Invoke(); }
    void OnEnable() override { OnEnableEvent.Invoke(); }
    void Start() override { OnStartEvent.Invoke(); }
    void OnDisable() override { OnDisableEvents.Invoke(); }
};
