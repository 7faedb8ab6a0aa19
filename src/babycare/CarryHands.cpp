/*
 * Chooses the hand state that fits the carried item and switches states only when that choice
 * changes. Start gives the holds a body to work on, Wanted works out the choice from the pick-up
 * manager without changing anything, and LateUpdate compares it with the remembered state.
 */
#include "babycare/CarryHands.hpp"

#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"

void CarryHands::Describe(platform::TypeInfo<CarryHands>& t) {
    t.Field("bottleHold", &CarryHands::bottleHold);
    t.Field("pacifierHold", &CarryHands::pacifierHold);
    t.Field("toyHold", &CarryHands::toyHold);
    t.Field("babyHold", &CarryHands::babyHold);
}

void CarryHands::Start() {
    // The hands belong to whichever look of the character is shown: its full-body solver.
    platform::Transform* character = transform().Parent();
    auto* body =
        character ? character->gameObject().GetComponentInChildren<platform::FullBodyBipedIK>() : nullptr;
    // A Body already set on a hold is kept; only the empty ones get the solver found here.
    for (auto* hold : {&bottleHold, &pacifierHold, &toyHold, &babyHold})
        if (*hold && !(*hold)->Body) (*hold)->Body = body;
}

Nook::StateIK* CarryHands::Wanted() const {
    const PickableObjManager* hands = PickableObjManager::Claimed();
    // Only the first picked item decides the hands.
    if (!hands || !hands->holdingObj || hands->PickedItems.empty() || !hands->PickedItems.front())
        return nullptr;
    const platform::GameObject& held = *hands->PickedItems.front();
    const Items* data = held.GetComponent<Items>();
    if (!data) return nullptr;
    Nook::StateIK* hold = nullptr;
    if (data->id == "bottle")
        hold = bottleHold.Get();
    else if (data->id == "pacifier")
        hold = pacifierHold.Get();
    else if (data->id == "plane" || data->id == "train" || data->id == "bear")
        hold = toyHold.Get();
    else if (data->id == "baby")
        hold = babyHold.Get();
    const platform::GameObject* anchor = hands->ContainerFor(data->id);
    const platform::Transform* parent = held.transform().Parent();
    // An item still on its way has another parent, so it gives null until it hangs directly on the
    // anchor. An unlisted id gives null as well.
    return anchor && parent == &anchor->transform() ? hold : nullptr;
}

void CarryHands::LateUpdate() {
    Nook::StateIK* wanted = Wanted();
    if (wanted == current.Get()) return;
    // The old state goes off before the new one comes on, so the switch does not leave both on.
    if (current) current->SetIk(false);
    current = wanted;
    if (wanted) wanted->SetIk(true);
}
