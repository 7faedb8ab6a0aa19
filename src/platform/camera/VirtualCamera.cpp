/*
 * Offers the brain a view and joins the camera system's list while enabled. The brain compares
 * priorities and activation stamps, then calls ComputeState on the winner, which moves this object
 * before reporting its transform.
 */
#include "platform/camera/VirtualCamera.hpp"

#include "platform/camera/CameraSystem.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

namespace platform {

namespace {
// Shared by all virtual cameras, so no two enables get the same stamp and priority ties have one
// winner.
std::uint64_t g_activations = 0;
}

void VirtualCamera::Describe(TypeInfo<VirtualCamera>& t) {
    t.Field("Priority", &VirtualCamera::Priority);
    t.Field("Follow", &VirtualCamera::Follow);
    t.Field("LookAt", &VirtualCamera::LookAt);
    t.Field("FollowOffset", &VirtualCamera::FollowOffset);
    t.Field("FieldOfView", &VirtualCamera::FieldOfView);
}

void VirtualCamera::OnEnable() {
    activationStamp = ++g_activations;
    if (Engine* engine = world().GetEngine()) engine->System<CameraSystem>().AddCamera(*this);
}

void VirtualCamera::OnDisable() {
    Engine* engine = world().GetEngine();
    if (CameraSystem* system = engine ? engine->FindSystem<CameraSystem>() : nullptr)
        system->RemoveCamera(*this);
}

CameraState VirtualCamera::ComputeState(float) {
    Transform& t = transform();
    // Position comes first, since facing the look-at target depends on it.
    if (Follow) t.SetPosition(Follow->Position() + FollowOffset);
    if (LookAt) t.LookAt(LookAt->Position());
    return {t.Position(), t.Rotation(), FieldOfView};
}

} // namespace platform
