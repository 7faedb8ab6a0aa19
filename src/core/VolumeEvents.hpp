#pragma once
// Trigger volumes that act on who enters them before firing their lists:
//  - LookAtTrigger turns its lookers to face an entering object about the vertical.
//  - MakeChildEvent carries an entering object along as its child until it leaves.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>
#include <vector>

namespace platform {
class Transform;
}

class LookAtTrigger : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<LookAtTrigger>& t);

    std::vector<std::string> TriggerTags{"Player"};
    std::vector<platform::Ref<platform::Transform>> Looker;
    platform::EventList OnTriggerEnterEvent;
    platform::EventList OnTriggerExitEvent;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};

class MakeChildEvent : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<MakeChildEvent>& t);

    std::vector<std::string> TriggerTags{"Player"};
    platform::EventList OnTriggerEnterEvent;
    platform::EventList OnTriggerExitEvent;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;
};
