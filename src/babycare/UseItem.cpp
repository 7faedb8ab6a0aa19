/*
 * Wash checks the first held item, detaches it and starts a wash or a fill. That routine keeps the
 * effect running for StationHold seconds while LerpPosition and then LerpFinal move the item and
 * free the hands. They all work on the shared `item`, so the glides have to end before the hold
 * clears it. If the station is disabled midway, Finish does the remaining steps at once.
 */
#include "babycare/UseItem.hpp"

#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "level/UIManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/log/Log.hpp"
#include "platform/runtime/Engine.hpp"

#include <algorithm>

void UseItem::Describe(platform::TypeInfo<UseItem>& t) {
    t.Field("washTrigger", &UseItem::washTrigger);
    t.Field("milkTrigger", &UseItem::milkTrigger);
    t.Field("runningWaterFx", &UseItem::runningWaterFx);
    t.Field("target", &UseItem::target);
    t.Field("finalPos", &UseItem::finalPos);
    t.Field("lerpDuration", &UseItem::lerpDuration);
    t.Field("washStation", &UseItem::washStation);
    t.Field("milkStation", &UseItem::milkStation);
    t.Field("bottleCap", &UseItem::bottleCap);
    t.Operation<&UseItem::Wash>("Wash");
}

// Both points are read once, so moving the markers later changes nothing. A missing marker leaves
// its point at the world origin.
void UseItem::Start() {
    if (target) positionToMoveTo = target->Position();
    if (finalPos) finalPosition = finalPos->Position();
}

void UseItem::OnDisable() {
    if (working) Finish();
}

// Everything the routines would still have done: the effect off, the cap back, the item at
// its resting point and the mother's hands free.
void UseItem::Finish() {
    working = false;
    SetWaterFx(false);
    if (bottleCap) bottleCap->SetActive(true);
    if (!item || world().TearingDown()) return;
    item->transform().SetPosition(finalPosition);
    PickableObjManager* hands = PickableObjManager::Claimed();
    // She may hold something else by now, so her hands are freed only if this item is still the
    // first in them.
    if (hands && !hands->PickedItems.empty() && hands->PickedItems.front() == item) {
        hands->currObj = item;
        hands->RemoveFromList();
    }
    item = nullptr;
}

void UseItem::Wash() {
    PickableObjManager* hands = PickableObjManager::Instance();
    if (!hands || hands->PickedItems.empty() || !hands->PickedItems.front()) {
        platform::Log("Wash(): nothing in hand");
        return;
    }
    if (working) {
        platform::Log("Wash(): the station is still busy");
        return;
    }
    const Items* d = hands->PickedItems.front()->GetComponent<Items>();
    // Washing goes first at a station with both flags: a washable, fillable item that is still
    // dirty is washed on the first use and filled on the next, when isWashed rules the wash out.
    const bool wash = washStation && d && d->washable && !d->isWashed && !d->isToy;
    const bool fill = !wash && milkStation && d && d->canBeFilled && !d->isToy;
    // What the station has nothing to do with (already washed, a toy) stays in her hands:
    // let go of here, it would hang in the air at the station.
    if (!wash && !fill) {
        if (Nook::UIManager* hud = Nook::UIManager::For("ChangeError"))
            hud->ChangeError(d && d->isToy ? (washStation ? "Can't wash this!" : "Can't Fill this!")
                                           : "Oops!");
        return;
    }
    item = hands->PickedItems.front();
    hands->UnparentThisObject();
    StartRoutine(wash ? WashObjRoutine() : FillMilk());
}

void UseItem::SetWaterFx(bool on) {
    if (!runningWaterFx) return;
    runningWaterFx->gameObject().SetActive(on);
    if (on) runningWaterFx->Play();
}

// LongestLerp is 5 - 2 - 1 - 0.1 = 1.9 s. A lerpDuration of 3 is cut to 1.9, so the moves take
// about 1.9 + 2 + 1 = 4.9 s, inside the 5 s hold.
float UseItem::GlideSeconds() {
    if (lerpDuration <= LongestLerp) return lerpDuration;
    platform::LogWarning(
        "UseItem on '" + gameObject().Name() + "': lerpDuration " + std::to_string(lerpDuration) +
        " s is longer than the station holds the item; gliding " + std::to_string(LongestLerp) + " s");
    return LongestLerp;
}

// Null, for a toy or for an item without data, makes the calling routine end before it sets
// `working` or starts the effect.
Items* UseItem::StationItem(const std::string& refusal) {
    Items* d = item ? item->GetComponent<Items>() : nullptr;
    if (d && d->isToy) {
        if (Nook::UIManager* hud = Nook::UIManager::For("ChangeError")) hud->ChangeError(refusal);
        return nullptr;
    }
    return d;
}

platform::Routine UseItem::WashObjRoutine() {
    Items* d = StationItem("Can't wash this!");
    if (!d) co_return;
    platform::Log("At wash station");
    working = true;
    SetWaterFx(true);
    // Started, not awaited, so that the hold below runs alongside the glides and not after them.
    StartRoutine(LerpPosition(positionToMoveTo, GlideSeconds()));
    // Marked at the start of the hold because Finish does not set it: a wash that is cut short
    // still counts.
    d->isWashed = true;
    if (d->item)
        if (auto* anim = d->item->GetComponent<platform::Animator>()) anim->SetEnabled(true);
    co_await platform::WaitSeconds(StationHold);
    working = false;
    SetWaterFx(false);
    // A glide still running here would stop on the null item, and LerpFinal would then never free
    // the hands.
    item = nullptr;
    // `working` is already false, so if this switches the station itself off, OnDisable has
    // nothing left to finish.
    if (washTrigger) washTrigger->SetActive(false);
}

platform::Routine UseItem::FillMilk() {
    Items* d = StationItem("Can't Fill this!");
    if (!d) co_return;
    platform::Log("At milk station");
    working = true;
    if (bottleCap) bottleCap->SetActive(false);
    SetWaterFx(true);
    d->isFull = true;
    StartRoutine(LerpPosition(positionToMoveTo, GlideSeconds()));
    co_await platform::WaitSeconds(StationHold);
    working = false;
    SetWaterFx(false);
    if (bottleCap) bottleCap->SetActive(true);
    item = nullptr;
}

// `arrived` refers to a local of the caller, so the caller must await this routine and not start
// it on its own. A duration of zero or less skips the loop: the item stays where it is and still
// counts as arrived.
platform::Routine UseItem::Glide(glm::vec3 target, float duration, bool keepUpright, bool& arrived) {
    arrived = false;
    if (!item) co_return;
    float elapsed = 0.0f;
    const glm::vec3 start = item->transform().Position();
    while (elapsed < duration) {
        // Checked again after every wait, since the item can be cleared or destroyed between
        // frames.
        if (!item) co_return;
        item->transform().SetPosition(glm::mix(start, target, std::clamp(elapsed / duration, 0.0f, 1.0f)));
        if (keepUpright) item->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        elapsed += platform::Engine::Current().GetTime().DeltaTime();
        co_await platform::NextFrame();
    }
    arrived = true;
}

platform::Routine UseItem::LerpPosition(glm::vec3 targetPosition, float duration) {
    bool arrived = false;
    co_await Glide(targetPosition, duration, true, arrived);
    if (!arrived) co_return;
    co_await platform::WaitSeconds(PauseAtTarget);
    // The item may have gone during the pause; LerpFinal copes with that, as its Glide checks
    // first.
    StartRoutine(LerpFinal(finalPosition, FinalGlide));
}

platform::Routine UseItem::LerpFinal(glm::vec3 targetPosition, float duration) {
    bool arrived = false;
    co_await Glide(targetPosition, duration, false, arrived);
    if (!arrived || !item) co_return;
    // Glide moves the item before it advances the time, so its last step falls short: with 0.25 s
    // frames and a 1 s glide it ends at 0.75 of the way. This sets the exact resting point.
    item->transform().SetPosition(finalPosition);
    if (PickableObjManager* hands = PickableObjManager::Instance()) hands->RemoveFromList();
}
