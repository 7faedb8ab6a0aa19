#pragma once
// HouseBannerTimer: the in-house banner's own behaviour (on the "Ban" template). The banner
// stays across scene loads; once laid out ("update" 0, then 1 every frame) it keeps the
// strip (child 0) for the bottom banner style, scaled for a phone or a tablet, or the top
// element (child 1) for the top style. While the menu's panel was closed, a banner style is
// set and ads are not removed, the banner rebuilds itself every RebuildSeconds.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class HouseBannerTimer : public platform::Behaviour {
  public:
    static constexpr float RebuildSeconds = 60.0f;

    static void Describe(platform::TypeInfo<HouseBannerTimer>& t);
    void Start() override;
    void Update() override;
    // Places a fresh banner, destroys this one and shows the strip when allowed and no
    // screen hides it.
    void Timer();
};
