#pragma once
// Registers the level-flow types: the HUD manager, activities, tasks and the countdown.

namespace platform {
class TypeRegistry;
}

namespace Nook {

void RegisterLevelTypes(platform::TypeRegistry& registry);

} // namespace Nook
