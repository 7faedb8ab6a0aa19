#pragma once
// HideBanner: a screen that hides the in-house banner while it is enabled ("Hbanner" 1) and
// brings a fresh one back when it closes. A screen that goes with its scene only clears the
// flag: the menu places the banner again.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class HideBanner : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<HideBanner>&) {}
    void OnEnable() override;
    void OnDisable() override;
};
