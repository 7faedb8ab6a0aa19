#include "platform/PlatformTypes.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/RenderTypes.hpp"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    registry.Register<Component>("Component");
    registry.Register<Behaviour, Component>("Behaviour");
    registry.Register<Transform, Component>("Transform");
    RegisterObjectOperations(registry);
    registry.Register<Camera, Behaviour>("Camera");
    RegisterRenderTypes(registry);
}

} // namespace platform
