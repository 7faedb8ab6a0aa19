#pragma once
// ShowIndieAds: the test builds' panel of network requests: its buttons (500 x 70 at x 700,
// scene content) ask for the panel banner or open the scene "NativeAdScene", whose name is
// then reported as a screen view.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class ShowIndieAds : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<ShowIndieAds>& t);
    void PanelBanner();
    void NativeAdScene();
};
