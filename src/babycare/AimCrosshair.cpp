/*
 * Copies one animator boolean onto the crosshair's picture and size in each late update, keeping
 * no state of its own.
 */
#include "babycare/AimCrosshair.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/ui/Image.hpp"

void AimCrosshair::Describe(platform::TypeInfo<AimCrosshair>& t) {
    t.Field("NormalSprite", &AimCrosshair::NormalSprite);
    t.Field("ActiveSprite", &AimCrosshair::ActiveSprite);
    t.Field("ActiveScale", &AimCrosshair::ActiveScale);
}

void AimCrosshair::LateUpdate() {
    auto* animator = GetComponent<platform::Animator>();
    auto* image = GetComponent<platform::Image>();
    // Both components must sit on this same object; without either, picture and scale stay as they
    // are.
    if (!animator || !image) return;
    const bool active = animator->GetBool("isPickable");
    const std::string& sprite = active ? ActiveSprite : NormalSprite;
    if (image->Sprite != sprite) image->Sprite = sprite;
    // Set outright rather than multiplied, so the growth cannot build up over frames.
    const float s = active ? ActiveScale : 1.0f;
    transform().SetLocalScale({s, s, 1.0f});
}
