#pragma once
// Camera: a perspective view from its object's transform (looking along +Z, up +Y), in a
// left-handed world: +X right, +Y up, +Z forward. Matrices are OpenGL clip space (-1..1 depth).
// Screen points are in pixels from the bottom-left; viewport points run 0..1.
// The main camera is the first active, enabled camera on an object tagged "MainCamera".

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

struct Ray {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0, 0, 1}; // unit length
    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

class Camera : public Behaviour {
  public:
    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClipPlane = 0.3f; // metres
    float FarClipPlane = 1000.0f;
    glm::vec4 BackgroundColor{0.45f, 0.55f, 0.65f, 1.0f};
    int Depth = 0; // cameras draw in ascending depth

    static void Describe(TypeInfo<Camera>& t);
    // The first enabled camera tagged "MainCamera" in the order they were enabled.
    static Camera* Main();
    void OnEnable() override;
    void OnDisable() override;

    float Aspect() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& pixels) const;
    // x, y in pixels from the bottom-left; z is the distance in front of the camera
    // (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
};

} // namespace platform
