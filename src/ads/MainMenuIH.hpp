#pragma once
// MainMenuIH: the main menu's in-house ads. On its first frame, outside the family build, it
// places the in-house panel and the large ad and shows the three cards of the menu's "2";
// in every build it places the in-house banner (once: a banner kept from an earlier visit
// stays the one), and in the Amazon build the extra ad object. Leaving the menu shows the
// banner strip, marks the menu's panel closed ("POP") and, outside the family build, hides
// the cards and shows the large ad's inner element.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class MainMenuIH : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<MainMenuIH>& t);
    void Start() override;
    void OnDisable() override;

    // The banner strip, unless ads were removed.
    static void banners();
    void banners2();
};
