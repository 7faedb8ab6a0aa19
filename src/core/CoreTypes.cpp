#include "core/CoreTypes.hpp"

#include "core/Align.hpp"
#include "core/BoneFollowers.hpp"
#include "core/GameManager.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

void RegisterCoreTypes(platform::TypeRegistry& registry) {
    registry.Register<GameManager, platform::Behaviour>("Nook::GameManager");
    registry.Register<Align, platform::Behaviour>("Nook::Align");
    registry.Register<MakeBoneChild, platform::Behaviour>("Nook::MakeBoneChild");
    registry.Register<TransformPositionLerp, platform::Behaviour>("Nook::TransformPositionLerp");
    registry.Register<LerpValue, platform::Behaviour>("LerpValue");
}

} // namespace Nook
