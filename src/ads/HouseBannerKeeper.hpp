#pragma once
// HouseBannerKeeper: keeps the banner strip showing on the screens after the first scene,
// while a banner style is set, ads are not removed and no screen hides it.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class HouseBannerKeeper : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<HouseBannerKeeper>&) {}
    void Update() override;
};
