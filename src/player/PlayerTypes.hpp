/*
 * Declares the single call that registers the player module's types.
 */
#pragma once

namespace platform {
class TypeRegistry;
}

namespace Nook {

void RegisterPlayerTypes(platform::TypeRegistry& registry);

} // namespace Nook
