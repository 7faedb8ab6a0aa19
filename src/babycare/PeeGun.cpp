/*
 * Turns the space bar into the spray: Update acts on the key going down or up, drives the
 * particles and the virtual button "Pee", and then aims the stream. The holding flag lets
 * OnDisable release the button only when this component pressed it.
 */
#include "babycare/PeeGun.hpp"

#include "babycare/GunMechanics.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"

void PeeGun::Describe(platform::TypeInfo<PeeGun>& t) {
    t.Field("PeeParticle", &PeeGun::PeeParticle);
    t.Field("Aim", &PeeGun::Aim);
    t.Field("AimPoint", &PeeGun::AimPoint);
}

void PeeGun::Update() {
    using platform::Input;
    if (Input::GetKeyDown(platform::KeyCode::Space)) {
        if (PeeParticle) PeeParticle->Play();
        if (platform::InputSystem* input = Input::System()) input->SetVirtualButton("Pee", true);
        holding = true;
    }
    if (Input::GetKeyUp(platform::KeyCode::Space)) {
        if (PeeParticle) PeeParticle->Stop();
        if (AimPoint && AimPoint->Impact) AimPoint->Impact->Stop();
        if (platform::InputSystem* input = Input::System()) input->SetVirtualButton("Pee", false);
        holding = false;
    }
    // Done with the key up too, so the stream keeps following Aim between sprays.
    if (PeeParticle && Aim) PeeParticle->transform().LookAt(Aim->Position());
}

void PeeGun::OnDisable() {
    if (!holding) return;
    holding = false;
    if (platform::InputSystem* input = platform::Input::System()) input->SetVirtualButton("Pee", false);
}
