#pragma once
// ItemStateEvents: scene reactions to an item's state, for levels that ask for more than the
// baby's own verdict (a bottle both washed and filled, say): the lists fire once each, on the
// first frame the watched item is found washed, full, or both.

#include "babycare/Items.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class ItemStateEvents : public platform::Behaviour {
  public:
    platform::Ref<Items> Item;
    platform::EventList OnWashed;
    platform::EventList OnFilled;
    platform::EventList OnWashedAndFilled;

    static void Describe(platform::TypeInfo<ItemStateEvents>& t);
    void Update() override;

  private:
    bool washedSeen = false;
    bool filledSeen = false;
    bool bothSeen = false;
};
