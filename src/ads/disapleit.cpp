/*
 * Start acts only while the flag "disapleit" is 0 and then sets it to 1, so a later Start finds it
 * set and returns. The delayed call ends in disable, also published by name.
 */
#include "ads/disapleit.hpp"

#include "ads/AdFlags.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/Canvas.hpp"

void disapleit::Describe(platform::TypeInfo<disapleit>& t) {
    t.Operation<&disapleit::disable>("disable");
}

void disapleit::Start() {
    if (ads::Flag("disapleit") != 0) return;
    if (auto* canvas = ads::CanvasOf(ads::Banner())) canvas->SortingOrder = -10;
    Invoke([this] { disable(); }, DisableAfter);
    ads::SetFlag("disapleit", 1);
}

void disapleit::disable() {
    if (auto* canvas = ads::CanvasOf(ads::Banner())) canvas->SortingOrder = 2;
    platform::Transform* t = &transform();
    // With fewer than three ancestors t ends null and nothing is closed.
    for (int up = 0; up < 3 && t; ++up)
        t = t->Parent();
    if (t) t->gameObject().SetActive(false);
}
