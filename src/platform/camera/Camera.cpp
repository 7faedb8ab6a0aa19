/*
 * Turns a camera's transform and lens settings into matrices and converts points between viewport,
 * screen and world. Cameras join the CameraSystem's list while enabled, and Main searches that
 * list for the tagged one. Viewport coordinates run from 0 to 1 with y upwards; the screen
 * versions only scale them by the Screen size.
 */
#include "platform/camera/Camera.hpp"

#include "platform/camera/CameraSystem.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/Screen.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Field("FieldOfView", &Camera::FieldOfView);
    t.Field("NearClipPlane", &Camera::NearClipPlane);
    t.Field("FarClipPlane", &Camera::FarClipPlane);
    t.Field("BackgroundColor", &Camera::BackgroundColor);
    t.Field("Depth", &Camera::Depth);
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    for (const Ref<Camera>& ref : engine->System<CameraSystem>().RenderCameras())
        if (Camera* c = ref.Get(); c && c->CompareTag("MainCamera") && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

void Camera::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<CameraSystem>().AddRenderCamera(*this);
}

void Camera::OnDisable() {
    Engine* engine = world().GetEngine();
    // The system may be absent here, and then there is no list to leave.
    if (CameraSystem* system = engine ? engine->FindSystem<CameraSystem>() : nullptr)
        system->RemoveRenderCamera(*this);
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // The world is left-handed (+X right, +Y up, +Z forward), so the view keeps +X on the right.
    const glm::vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

glm::mat4 Camera::ProjectionMatrix() const {
    // FieldOfView is the vertical angle in degrees; depth maps to -1..1.
    return glm::perspectiveLH_NO(glm::radians(FieldOfView), Aspect(), NearClipPlane, FarClipPlane);
}

Ray Camera::ViewportPointToRay(const glm::vec2& vp) const {
    const Transform& t = transform();
    // Half the view's height at distance 1: 60 degrees gives about 0.577. Viewport 0.5 maps to 0,
    // the centre, and 1 to the full half extent.
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    const float x = (vp.x * 2.0f - 1.0f) * tanHalf * Aspect();
    const float y = (vp.y * 2.0f - 1.0f) * tanHalf;
    Ray r;
    r.Direction = glm::normalize(t.Rotation() * glm::vec3(x, y, 1.0f));
    // Dividing by the cosine to the forward axis puts the origin on the flat near plane: with a
    // near distance of 0.4 and a cosine of 0.8 the ray starts 0.5 along its direction.
    r.Origin = t.Position() + r.Direction * (NearClipPlane / glm::dot(r.Direction, t.Forward()));
    return r;
}

Ray Camera::ScreenPointToRay(const glm::vec2& px) const {
    return ViewportPointToRay(
        {px.x / static_cast<float>(Screen::Width()), px.y / static_cast<float>(Screen::Height())});
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = transform();
    // The inverse rotation brings the point into camera space, where z is its depth along the
    // view.
    const glm::vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    const float z = local.z;
    // Avoids dividing by zero in the camera's own plane. Behind the camera z is negative and x and
    // y come out mirrored, so callers must check the returned z.
    const float denom = std::abs(z) < 1e-6f ? 1e-6f : z;
    const float x = local.x / (denom * tanHalf * Aspect());
    const float y = local.y / (denom * tanHalf);
    return {x * 0.5f + 0.5f, y * 0.5f + 0.5f, z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    // z stays the depth in world units and is not scaled to pixels.
    return {v.x * static_cast<float>(Screen::Width()), v.y * static_cast<float>(Screen::Height()), v.z};
}

} // namespace platform
