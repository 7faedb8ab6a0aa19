#include "player/PlayerTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "player/CameraFocus.hpp"
#include "player/CameraManager.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"
#include "player/Grounder.hpp"
#include "player/HumanoidBehavior.hpp"

namespace Nook {

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<ControllerInputManager, platform::Behaviour>("Nook::ControllerInputManager");
    registry.Register<CharacterController, platform::Behaviour>("Nook::CharacterController");
    platform::RegisterAsset<Grounder>(registry, "Nook::Grounder");
    registry.Register<CameraTargetSetPlayer, platform::Behaviour>("Nook::CameraTargetSetPlayer");
    registry.Register<CameraManager, platform::Behaviour>("Nook::CameraManager");
    registry.Register<CameraFocus, platform::Behaviour>("Nook::CameraFocus");
    registry.Register<CameraUpdateChanger, platform::Behaviour>("Nook::CameraUpdateChanger");
    registry.Register<MainCameraBlendController, platform::Behaviour>("MainCameraBlendController");
    registry.Register<DestroyThisCamera, platform::Behaviour>("DestroyThisCamera");
    registry.Register<HumanoidBehavior, platform::Behaviour>("Nook::HumanoidBehavior");
}

} // namespace Nook
