#pragma once
// OnMouseDownEvents: a touch or click on its object's collider fires OnClick.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"

class OnMouseDownEvents : public platform::Behaviour {
  public:
    platform::EventList OnClick;

    static void Describe(platform::TypeInfo<OnMouseDownEvents>& t);
    void OnMouseDown() override { OnClick.Invoke(); }
};
