#pragma once
// Registers the non-player character types: the controller, its state graph assets, the
// patrol route and the turning animator-state component.

namespace platform {
class TypeRegistry;
}

namespace Nook {

void RegisterNpcTypes(platform::TypeRegistry& registry);

} // namespace Nook
