#pragma once
// Registers the physics module's component types for scene files.

namespace platform {

class TypeRegistry;
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace platform
