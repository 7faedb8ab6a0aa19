#include "babycare/ItemStateEvents.hpp"

void ItemStateEvents::Describe(platform::TypeInfo<ItemStateEvents>& t) {
    t.Field("Item", &ItemStateEvents::Item);
    t.Field("OnWashed", &ItemStateEvents::OnWashed);
    t.Field("OnFilled", &ItemStateEvents::OnFilled);
    t.Field("OnWashedAndFilled", &ItemStateEvents::OnWashedAndFilled);
}

void ItemStateEvents::Update() {
    const Items* item = Item.Get();
    if (!item) return;
    // Each flag is noted before any list runs, so a list that changes the item again (or
    // switches this watcher off and on) cannot make one fire twice.
    const bool washed = item->isWashed && !washedSeen;
    const bool filled = item->isFull && !filledSeen;
    const bool both = item->isWashed && item->isFull && !bothSeen;
    washedSeen |= washed;
    filledSeen |= filled;
    bothSeen |= both;
    if (washed) OnWashed.Invoke();
    if (filled) OnFilled.Invoke();
    if (both) OnWashedAndFilled.Invoke();
}
