#pragma once
// HouseAdsPanelTimer: the panel of the maker's other games. Gone in the family build; on the
// object "1" it shows its third child. Every RefreshSeconds it asks the more-apps page to
// refresh its view.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

class HouseAdsPanelTimer : public platform::Behaviour {
  public:
    static constexpr int RefreshSeconds = 11;

    static void Describe(platform::TypeInfo<HouseAdsPanelTimer>&) {}
    void Start() override;
    platform::Routine Timer();
};
