#include "core/GameTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"

namespace game {

// Each game folder adds its Register...Types() call here as it lands.
void RegisterGameTypes(platform::TypeRegistry&) {}

} // namespace game
