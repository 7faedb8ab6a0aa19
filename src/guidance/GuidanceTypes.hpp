#pragma once
// Registers the guidance types: the path line and its markers.

namespace platform {
class TypeRegistry;
}

void RegisterGuidanceTypes(platform::TypeRegistry& registry);
