/*
 * Keeps an in-range flag up to date every frame, mirrors it on the button, and lets a click choose
 * between two event lists by that flag.
 */
#include "babycare/BombTrigger.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"

#include <glm/glm.hpp>

void BombTrigger::Describe(platform::TypeInfo<BombTrigger>& t) {
    t.Field("Bomb", &BombTrigger::Bomb);
    t.Field("Range", &BombTrigger::Range);
    t.Field("canBlast", &BombTrigger::canBlast);
    t.Field("CanBlastImage", &BombTrigger::CanBlastImage);
    t.Field("CannotBlastImage", &BombTrigger::CannotBlastImage);
    t.Field("BlastButton", &BombTrigger::BlastButton);
    t.Field("InRangeEvents", &BombTrigger::InRangeEvents);
    t.Field("OutRangeEvents", &BombTrigger::OutRangeEvents);
    t.Operation<&BombTrigger::Blast>("Blast");
}

void BombTrigger::Update() {
    // The null test comes first, so a missing Bomb gives false without being measured. With Range
    // 2, a distance of exactly 2 is out.
    canBlast = Bomb && glm::distance(transform().Position(), Bomb->Position()) < Range;
    if (!BlastButton) return;
    BlastButton->Sprite = canBlast ? CanBlastImage : CannotBlastImage;
    if (auto* animator = BlastButton->GetComponent<platform::Animator>()) animator->SetEnabled(canBlast);
}

void BombTrigger::Blast() {
    // Uses the flag from the last Update and does not measure again, so the click agrees with the
    // picture shown.
    if (canBlast)
        InRangeEvents.Invoke();
    else
        OutRangeEvents.Invoke();
}
