#pragma once
// Adds: the start-up ad flags of this build, written when it is created (see AdFlags.hpp),
// in this order: the banner style unless ads were removed, "2ads" and "refresh" cleared,
// "disapleit" from the banner style, the family build, the Amazon build (never a family one),
// and interstitials allowed. On its first frame it stays across scene loads, keeps the screen
// awake and places the "Notification" template.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class Adds : public platform::Behaviour {
  public:
    bool SmartBanner = false; // banner style 1, the strip at the bottom
    bool TopBanner = false;   // banner style 2, when not SmartBanner
    bool IsFamily = false;    // the family build: no in-house ads
    bool IsAmazon = false;    // the Amazon app store build

    static void Describe(platform::TypeInfo<Adds>& t);
    void Awake() override;
    void Start() override;
};
