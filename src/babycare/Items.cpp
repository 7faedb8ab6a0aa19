#include "babycare/Items.hpp"

void Items::Describe(platform::TypeInfo<Items>& t) {
    t.Field("id", &Items::id);
    t.Field("item", &Items::item);
    t.Field("washable", &Items::washable);
    t.Field("canBeFilled", &Items::canBeFilled);
    t.Field("isWashed", &Items::isWashed);
    t.Field("isFull", &Items::isFull);
    t.Field("isToy", &Items::isToy);
    t.Field("useable", &Items::useable);
    t.Field("baby", &Items::baby);
}

void ItemLook::Describe(platform::TypeInfo<ItemLook>& t) {
    t.Field("FullLook", &ItemLook::FullLook);
    t.Field("DirtyLook", &ItemLook::DirtyLook);
}

void ItemLook::Refresh() {
    const Items* d = GetComponent<Items>();
    if (!d) return;
    auto show = [](platform::GameObject* o, bool shown) {
        if (o && o->ActiveSelf() != shown) o->SetActive(shown);
    };
    show(FullLook.Get(), d->isFull);
    show(DirtyLook.Get(), !d->isWashed);
}
