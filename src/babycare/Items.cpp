/*
 * Registers the item data by name and keeps an item's model in step with it. ItemLook polls the
 * Items component on its own object in LateUpdate, so code that changes a flag need not tell the
 * look. Start must record the clean colours before the first tint, as later tints are worked out
 * from them.
 */
#include "babycare/Items.hpp"

#include "platform/runtime/Engine.hpp"

#include <algorithm>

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
    t.Field("Tinted", &ItemLook::Tinted);
    t.Field("DirtyTint", &ItemLook::DirtyTint);
    t.Field("Sparkle", &ItemLook::Sparkle);
    t.Field("SparkleDelay", &ItemLook::SparkleDelay);
}

// A missing renderer still gets a white entry, so the indexes of cleanColors match Tinted.
// washedShown is set before Refresh, so an item that starts out washed does not sparkle.
void ItemLook::Start() {
    cleanColors.clear();
    for (const auto& r : Tinted)
        cleanColors.push_back(r ? r->SharedMaterial(0).Color : glm::vec4(1.0f));
    const Items* d = GetComponent<Items>();
    washedShown = d && d->isWashed;
    Tint(washedShown);
    Refresh();
}

void ItemLook::LateUpdate() {
    Refresh();
    if (sparkleIn < 0.0f) return;
    sparkleIn -= platform::Engine::Current().GetTime().DeltaTime();
    // Passing below zero both fires the burst and disarms the timer.
    if (sparkleIn >= 0.0f) return;
    if (platform::ParticleSystem* sparkle = Sparkle.Get()) {
        if (!sparkle->gameObject().ActiveSelf()) sparkle->gameObject().SetActive(true);
        sparkle->Clear();
        sparkle->Play();
    }
}

void ItemLook::Tint(bool washed) {
    for (std::size_t i = 0; i < Tinted.size() && i < cleanColors.size(); ++i)
        if (platform::Renderer* r = Tinted[i].Get()) {
            // Worked out from the clean colour, so repeated dulling does not add up: 0.8 under a
            // tint of 0.5 gives 0.4 each time.
            const glm::vec4 color = washed ? cleanColors[i] : cleanColors[i] * DirtyTint;
            if (r->SharedMaterial(0).Color != color) r->GetMaterial(0).Color = color;
        }
}

void ItemLook::Refresh() {
    const Items* d = GetComponent<Items>();
    if (!d) return;
    auto show = [](platform::GameObject* o, bool shown) {
        if (o && o->ActiveSelf() != shown) o->SetActive(shown);
    };
    show(FullLook.Get(), d->isFull);
    show(DirtyLook.Get(), !d->isWashed);
    if (d->isWashed == washedShown) return;
    washedShown = d->isWashed;
    Tint(washedShown);
    // A negative delay is raised to 0, as below zero would mean that nothing is pending.
    if (washedShown) sparkleIn = std::max(0.0f, SparkleDelay);
}
