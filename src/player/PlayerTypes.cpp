#include "player/PlayerTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "player/ControllerInputManager.hpp"

namespace Nook {

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<ControllerInputManager, platform::Behaviour>("Nook::ControllerInputManager");
}

} // namespace Nook
