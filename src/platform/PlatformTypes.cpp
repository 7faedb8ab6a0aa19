/*
 * Fills the registry with the engine layer's types in a single call. The object and camera types
 * are registered directly here, and each other subsystem adds its own through its Register
 * function, so a new type in one of those belongs there.
 */
#include "platform/PlatformTypes.hpp"

#include "platform/animation/AnimationTypes.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/FreeLookCamera.hpp"
#include "platform/camera/ImpulseSource.hpp"
#include "platform/navigation/NavigationTypes.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/timeline/TimelineTypes.hpp"
#include "platform/tween/TweenTypes.hpp"
#include "platform/ui/UiTypes.hpp"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // The order runs from base to derived: Component, then Behaviour, then the classes built on
    // them. VirtualCamera likewise comes before FreeLookCamera, which names it as its base.
    registry.Register<Component>("Component");
    registry.Register<Behaviour, Component>("Behaviour");
    registry.Register<Transform, Component>("Transform");
    RegisterObjectOperations(registry);
    registry.Register<Camera, Behaviour>("Camera");
    registry.Register<VirtualCamera, Behaviour>("VirtualCamera");
    registry.Register<FreeLookCamera, VirtualCamera>("FreeLookCamera");
    registry.Register<CameraBrain, Behaviour>("CameraBrain");
    registry.Register<ImpulseSource, Behaviour>("ImpulseSource");
    RegisterAudioTypes(registry);
    RegisterUiTypes(registry);
    RegisterTweenTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterRenderTypes(registry);
    RegisterTimelineTypes(registry);
}

} // namespace platform
