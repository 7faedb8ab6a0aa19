#pragma once
// Registers every reflected type of the game's folders.

namespace platform {
class TypeRegistry;
}

namespace game {

void RegisterGameTypes(platform::TypeRegistry& registry);

} // namespace game
