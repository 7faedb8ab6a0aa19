#pragma once
// Registers the render module's component and asset types.

namespace platform {

class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace platform
