/*
 * Registers Tween under the name "Tween", with Behaviour as its base.
 */
#include "platform/tween/TweenTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/tween/Tween.hpp"

namespace platform {

void RegisterTweenTypes(TypeRegistry& registry) {
    registry.Register<Tween, Behaviour>("Tween");
}

} // namespace platform
