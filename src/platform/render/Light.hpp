#pragma once
// Light: the scene's sun, a directional light shining along its transform's +Z, and the
// ambient light that fills what the sun does not reach (one colour from above, one from
// below, blended by which way a surface faces). The first active, enabled light in
// scene order is the sun; further lights are ignored.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

class Light : public Behaviour {
  public:
    glm::vec4 Color{1.0f, 0.96f, 0.9f, 1.0f};
    float Intensity = 1.0f;
    bool Shadows = true;                               // when the render settings allow shadows at all
    float ShadowStrength = 0.8f;                       // 0: no darkening, 1: black shadows (ambient only)
    glm::vec4 AmbientColor{0.35f, 0.37f, 0.42f, 1.0f}; // from above
    // From below: the light the floor bounces back up, warmer and dimmer than the sky.
    glm::vec4 GroundColor{0.3f, 0.26f, 0.22f, 1.0f};

    static void Describe(TypeInfo<Light>& t);
    // Unit vector the light travels along.
    glm::vec3 Direction() const;
};

} // namespace platform
