/*
 * Each late update works out afresh, from the hands and the two stations, whether a drop is
 * possible, and writes the answer to the target's active flag. No result is kept between frames.
 */
#include "babycare/ShowWhileHolding.hpp"

#include "babycare/PickableObjManager.hpp"
#include "babycare/UseItem.hpp"
#include "core/InstanceManager.hpp"
#include "platform/reflect/TypeRegistry.hpp"

void ShowWhileHolding::Describe(platform::TypeInfo<ShowWhileHolding>& t) {
    t.Field("Target", &ShowWhileHolding::Target);
}

bool ShowWhileHolding::HasSomethingToDrop() {
    PickableObjManager* hands = PickableObjManager::Claimed();
    if (!hands || !hands->holdingObj || hands->PickedItems.empty() || !hands->PickedItems.front())
        return false;
    const platform::GameObject* held = hands->PickedItems.front().Get();
    if (Nook::InstanceManager* im = Nook::InstanceManager::Instance()) {
        // Either station may be null, and one without a UseItem counts as idle. Only a station
        // busy with this very object blocks the drop.
        for (platform::GameObject* station : {im->WashStation.Get(), im->MilkStation.Get()}) {
            const UseItem* use = station ? station->GetComponent<UseItem>() : nullptr;
            if (use && use->IsWorkingOn(held)) return false;
        }
    }
    return true;
}

void ShowWhileHolding::LateUpdate() {
    if (!Target) return;
    const bool shown = HasSomethingToDrop();
    if (Target->ActiveSelf() != shown) Target->SetActive(shown);
}
