#pragma once
// Registers the tween module's component.

namespace platform {

class TypeRegistry;
void RegisterTweenTypes(TypeRegistry& registry);

} // namespace platform
