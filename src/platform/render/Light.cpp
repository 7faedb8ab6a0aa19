#include "platform/render/Light.hpp"

#include "platform/object/Transform.hpp"

namespace platform {

void Light::Describe(TypeInfo<Light>& t) {
    t.Field("Color", &Light::Color);
    t.Field("Intensity", &Light::Intensity);
    t.Field("Shadows", &Light::Shadows);
    t.Field("ShadowStrength", &Light::ShadowStrength);
    t.Field("AmbientColor", &Light::AmbientColor);
    t.Field("GroundColor", &Light::GroundColor);
}

glm::vec3 Light::Direction() const {
    return glm::normalize(transform().Forward());
}

} // namespace platform
