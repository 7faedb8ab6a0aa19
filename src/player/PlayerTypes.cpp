#include "player/PlayerTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "player/CameraFocus.hpp"
#include "player/CameraManager.hpp"
#include "player/ControllerInputManager.hpp"

namespace Nook {

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<ControllerInputManager, platform::Behaviour>("Nook::ControllerInputManager");
    registry.Register<CameraManager, platform::Behaviour>("Nook::CameraManager");
    registry.Register<CameraFocus, platform::Behaviour>("Nook::CameraFocus");
    registry.Register<CameraUpdateChanger, platform::Behaviour>("Nook::CameraUpdateChanger");
    registry.Register<MainCameraBlendController, platform::Behaviour>("MainCameraBlendController");
    registry.Register<DestroyThisCamera, platform::Behaviour>("DestroyThisCamera");
}

} // namespace Nook
