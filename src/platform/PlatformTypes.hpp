#pragma once
// Registers the engine layer's own reflected types (Transform, GameObject operations, ...).

namespace platform {

class TypeRegistry;
void RegisterPlatformTypes(TypeRegistry& registry);

} // namespace platform
