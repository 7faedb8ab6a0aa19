/*
 * Registers AimCrosshair as a Behaviour under the name scenes look up.
 */
#include "babycare/HudParts.hpp"

#include "babycare/AimCrosshair.hpp"
#include "platform/reflect/TypeRegistry.hpp"

void RegisterHudParts(platform::TypeRegistry& registry) {
    registry.Register<AimCrosshair, platform::Behaviour>("AimCrosshair");
}
