#pragma once
// Registration of the baby-care components with the type registry.

namespace platform {
class TypeRegistry;
}

void RegisterBabycareTypes(platform::TypeRegistry& registry);
