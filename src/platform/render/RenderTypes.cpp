/*
 * Enters the render module's assets and components in a TypeRegistry under the names given here,
 * each component together with its base class.
 */
#include "platform/render/RenderTypes.hpp"
#include "platform/render/FigureRenderer.hpp"

#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/AssetDatabase.hpp"

namespace platform {

void RegisterRenderTypes(TypeRegistry& registry) {
    RegisterAsset<Material>(registry, "Material");
    RegisterAsset<PostProcessProfile>(registry, "PostProcessProfile");
    // Renderer is abstract, since Submit is pure virtual, so no object is a plain Renderer. It is
    // entered as the base that the five drawable kinds below name; a new kind needs a line of its
    // own here.
    registry.Register<Renderer, Behaviour>("Renderer");
    registry.Register<MeshRenderer, Renderer>("MeshRenderer");
    registry.Register<FigureRenderer, Renderer>("FigureRenderer");
    registry.Register<SpriteRenderer, Renderer>("SpriteRenderer");
    registry.Register<LineRenderer, Renderer>("LineRenderer");
    registry.Register<ParticleSystem, Renderer>("ParticleSystem");
    registry.Register<Light, Behaviour>("Light");
    registry.Register<PostProcessVolume, Behaviour>("PostProcessVolume");
}

} // namespace platform
