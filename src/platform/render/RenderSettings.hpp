#pragma once
// RenderSettings: switches for the whole renderer, held by the render system.

#include <glm/glm.hpp>

namespace platform {

struct RenderSettings {
    bool Shadows = true;          // the sun casts shadows through one shadow map
    int ShadowMapSize = 1024;     // texels per side
    float ShadowDistance = 20.0f; // metres in front of the camera that shadows cover
    // Shadow casters that stand still are merged and drawn in a few calls (StaticBatches).
    bool MergeStaticCasters = true;
    glm::vec3 DefaultAmbient{0.5f}; // ambient light of a scene without a Light
};

} // namespace platform
