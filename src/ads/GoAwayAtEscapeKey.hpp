#pragma once
// GoAwayAtEscapeKey: without a banner style (and with ads not removed), shows the banner's
// top element on the first frame after start-up ("refresh").

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class GoAwayAtEscapeKey : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<GoAwayAtEscapeKey>&) {}
    void Update() override;
};
