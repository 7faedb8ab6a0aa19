#pragma once
// PeeGun: the spray on a keyboard. The space bar starts the stream when it goes down and
// stops it (and the splash) when it comes up, and holds the touch-input button "Pee" in
// between, so that Space sprays exactly like the on-screen button. The stream's node faces
// Aim every frame.

#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"

class GunMechanics;

class PeeGun : public platform::Behaviour {
  public:
    platform::Ref<platform::ParticleSystem> PeeParticle;
    platform::Ref<platform::Transform> Aim;
    platform::Ref<GunMechanics> AimPoint;

    static void Describe(platform::TypeInfo<PeeGun>& t);
    void Update() override;
    // A space bar still down lets go of "Pee", so the button is not left held.
    void OnDisable() override;

  private:
    bool holding = false; // this component holds "Pee" down
};
