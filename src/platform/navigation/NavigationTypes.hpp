/*
 * Declares the call that adds the navigation components to a registry.
 */
#pragma once

#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

void RegisterNavigationTypes(TypeRegistry& registry);

} // namespace platform
