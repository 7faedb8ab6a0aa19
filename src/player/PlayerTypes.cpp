/*
 * Puts the player, camera, look and footstep types into a type registry, pairing a C++ class with
 * a string name and, for components, a base type. One call to RegisterPlayerTypes makes all the
 * entries in a fixed sequence. It keeps no state of its own and creates no components; the
 * registry passed in receives everything.
 */
#include "player/PlayerTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "player/CameraFocus.hpp"
#include "player/CameraManager.hpp"
#include "player/CharacterController.hpp"
#include "player/ControllerInputManager.hpp"
#include "player/Grounder.hpp"
#include "player/HumanoidBehavior.hpp"
#include "player/LookHelpers.hpp"
#include "player/SkinMeshToMesh.hpp"
#include "player/StepTrigger.hpp"

namespace Nook {

void RegisterPlayerTypes(platform::TypeRegistry& registry) {
    registry.Register<ControllerInputManager, platform::Behaviour>("Nook::ControllerInputManager");
    registry.Register<CharacterController, platform::Behaviour>("Nook::CharacterController");
    // Grounder goes in through RegisterAsset, as an asset type with no base named, not as a
    // Behaviour component.
    platform::RegisterAsset<Grounder>(registry, "Nook::Grounder");
    registry.Register<CameraTargetSetPlayer, platform::Behaviour>("Nook::CameraTargetSetPlayer");
    registry.Register<CameraManager, platform::Behaviour>("Nook::CameraManager");
    registry.Register<CameraFocus, platform::Behaviour>("Nook::CameraFocus");
    registry.Register<CameraUpdateChanger, platform::Behaviour>("Nook::CameraUpdateChanger");
    registry.Register<MainCameraBlendController, platform::Behaviour>("MainCameraBlendController");
    registry.Register<DestroyThisCamera, platform::Behaviour>("DestroyThisCamera");
    registry.Register<HumanoidBehavior, platform::Behaviour>("Nook::HumanoidBehavior");
    // StateIK derives from IkSwitch, so that is the base given here instead of Behaviour.
    registry.Register<StateIK, IkSwitch>("Nook::StateIK");
    registry.Register<LookAtIKHandler, platform::Behaviour>("Nook::LookAtIKHandler");
    // The leading :: picks the class at global scope, outside Nook, and the registered string
    // likewise has no "Nook::" prefix.
    registry.Register<::FollowHead, platform::Behaviour>("FollowHead");
    registry.Register<::LookAtCamera, platform::Behaviour>("LookAtCamera");
    registry.Register<::HouseLookAt, platform::Behaviour>("HouseLookAt");
    registry.Register<::CrossFadeAnimation, platform::Behaviour>("CrossFadeAnimation");
    registry.Register<::poses, platform::Behaviour>("poses");
    registry.Register<::SkinMeshToMesh, platform::Behaviour>("SkinMeshToMesh");
    registry.Register<::StepsManager, platform::Behaviour>("StepsManager");
    registry.Register<::StepTrigger, platform::Behaviour>("StepTrigger");
}

} // namespace Nook
