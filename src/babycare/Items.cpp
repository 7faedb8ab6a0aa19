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
