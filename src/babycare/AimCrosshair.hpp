#pragma once
// AimCrosshair: shows the crosshair's "isPickable" state. The interaction manager sets that
// boolean on the crosshair's animator; this swaps the crosshair picture and grows it a little
// while something of interest is aimed at.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

class AimCrosshair : public platform::Behaviour {
  public:
    std::string NormalSprite = "crosshair";
    std::string ActiveSprite = "crosshair_active";
    float ActiveScale = 1.35f;

    static void Describe(platform::TypeInfo<AimCrosshair>& t);
    void LateUpdate() override;
};
