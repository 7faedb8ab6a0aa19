/*
 * Hands the caller's registry to four group functions in turn, core first; a type joins through
 * its group's function rather than here.
 */
#include "core/GameTypes.hpp"

#include "babycare/BabycareTypes.hpp"
#include "babycare/HudParts.hpp"
#include "core/CoreTypes.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "player/PlayerTypes.hpp"

namespace game {

void RegisterGameTypes(platform::TypeRegistry& registry) {
    Nook::RegisterCoreTypes(registry);
    Nook::RegisterPlayerTypes(registry);
    RegisterHudParts(registry);
    RegisterBabycareTypes(registry);
}

} // namespace game
