/*
 * Keeps the lists through which brains find virtual cameras and the frame loop finds brains, and
 * holds the running shakes. Components add themselves when enabled and leave when disabled. In the
 * physics and camera phases the system updates the brains due then, and each of them reads the
 * camera list and the summed shake back from here.
 */
#include "platform/camera/CameraSystem.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/camera/VirtualCamera.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

// Also drops references whose object is gone. The rest keep their order, which the lists promise
// to their readers.
template <class T> static void RemoveFrom(std::vector<Ref<T>>& list, T& item) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == &item; }),
        list.end());
}

void CameraSystem::AddBrain(CameraBrain& brain) {
    brains.emplace_back(&brain);
}
void CameraSystem::AddCamera(VirtualCamera& camera) {
    cameras.emplace_back(&camera);
}
void CameraSystem::RemoveBrain(CameraBrain& brain) {
    RemoveFrom(brains, brain);
}
void CameraSystem::AddRenderCamera(Camera& camera) {
    renderCameras.emplace_back(&camera);
}
void CameraSystem::RemoveRenderCamera(Camera& camera) {
    RemoveFrom(renderCameras, camera);
}
void CameraSystem::RemoveCamera(VirtualCamera& camera) {
    RemoveFrom(cameras, camera);
}

void CameraSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Camera && phase != FramePhase::PhysicsStep) return;
    if (brains.empty()) return;
    Engine& engine = Engine::Current();
    // A brain's update may enable or disable cameras and brains: walk the brains by index.
    for (std::size_t i = 0; i < brains.size(); ++i) {
        CameraBrain* b = brains[i].Get();
        // Checked at each step because a brain updated earlier in this loop may have disabled this
        // one.
        if (!b || !b->IsActiveAndEnabled()) continue;
        const bool fixed = b->UpdateMethod == CameraUpdateMethod::FixedUpdate;
        if (b->UpdateMethod == CameraUpdateMethod::ManualUpdate) continue;
        // FixedUpdate brains pass only in the physics step, late and smart ones only in the camera
        // phase, so no brain runs in both.
        if (fixed != (phase == FramePhase::PhysicsStep)) continue;
        b->ManualUpdate(engine.GetTime().DeltaTime());
    }
}

void CameraSystem::AddImpulse(double start, float amplitude, float frequency, float duration) {
    // Ended impulses are cleared here, when a new one arrives; ShakeAt is const and just skips
    // them.
    impulses.erase(std::remove_if(impulses.begin(), impulses.end(),
                                  [&](const Impulse& i) { return start - i.Start > i.Duration; }),
                   impulses.end());
    impulses.push_back({start, amplitude, frequency, duration});
}

glm::vec3 CameraSystem::ShakeAt(double now) const {
    glm::vec3 sum(0.0f);
    for (const Impulse& i : impulses) {
        const double age = now - i.Start;
        // A duration of 0 must be skipped before the division below.
        if (age < 0 || age > i.Duration || i.Duration <= 0) continue;
        // Fades linearly: amplitude 0.15 over 0.4 s has a strength of 0.1125 at age 0.1 s.
        const float decay = 1.0f - static_cast<float>(age / i.Duration);
        // Frequency counts full turns per second: 12 at age 0.1 s is 1.2 turns.
        const float phase = static_cast<float>(age) * i.Frequency * 6.2831853f;
        // Three unrelated phases, so the wobble does not run along a line.
        sum += i.Amplitude * decay *
               glm::vec3(std::sin(phase), 0.6f * std::sin(phase * 1.31f + 1.7f),
                         0.3f * std::sin(phase * 0.73f + 0.4f));
    }
    return sum;
}

int CameraSystem::ActiveImpulses(double now) const {
    // Tests ages instead of taking the list's size, since ended impulses can still be listed.
    return static_cast<int>(std::count_if(impulses.begin(), impulses.end(), [&](const Impulse& i) {
        return now - i.Start >= 0 && now - i.Start <= i.Duration;
    }));
}

} // namespace platform
