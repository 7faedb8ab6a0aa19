#pragma once
// NativeAdsController: a screen with native ads. While it is enabled: without a banner style
// (and with the menu's panel closed and ads not removed) the banner's top element shows
// above the screen; outside the family build the menu's cards show (two without a banner
// style, the third with one); in the family build the network's panel banner shows instead.
// Disabling undoes each step.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class NativeAdsController : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<NativeAdsController>& t);
    void OnEnable() override;
    void OnDisable() override;
    // Opens the scene "Test" at once.
    void NextScene();

  private:
    void Apply(bool show);
};
