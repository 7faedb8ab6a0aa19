#pragma once
// disapleit: once per start-up without a banner ("disapleit" 0), sends the banner's canvas
// behind everything, and a second later brings it to order 2 and closes the screen three
// levels above this object.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class disapleit : public platform::Behaviour {
  public:
    static constexpr float DisableAfter = 1.0f; // seconds

    static void Describe(platform::TypeInfo<disapleit>& t);
    void Start() override;
    void disable();
};
