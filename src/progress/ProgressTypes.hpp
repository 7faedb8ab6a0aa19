#pragma once
// Registers the types of the scene flow, the menus and the wallet.

namespace platform {
class TypeRegistry;
}

void RegisterProgressTypes(platform::TypeRegistry& registry);
