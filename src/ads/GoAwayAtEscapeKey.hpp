#pragma once
// GoAwayAtEscapeKey: without a banner style, shows the banner's top element until the first
// frame after start-up has passed ("refresh").

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class GoAwayAtEscapeKey : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<GoAwayAtEscapeKey>&) {}
    void Update() override;
};
