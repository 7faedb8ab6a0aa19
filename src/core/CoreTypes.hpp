/*
 * Declares core type registration; forward declaring the registry spares includers its header.
 */
#pragma once

namespace platform {
class TypeRegistry;
}

namespace Nook {

void RegisterCoreTypes(platform::TypeRegistry& registry);

} // namespace Nook
