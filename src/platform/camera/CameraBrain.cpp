/*
 * Each update picks a live virtual camera from the camera system's list, asks it for its view,
 * mixes that with a stored starting view while a blend runs, and moves this object to the result.
 * The unshaken result is kept between updates, as the next blend starts from it. Enabling and
 * disabling put the brain on and off the system's list, which is what gets it updated.
 */
#include "platform/camera/CameraBrain.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraSystem.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

#include <vector>

namespace platform {

void CameraBrain::Describe(TypeInfo<CameraBrain>& t) {
    t.Field("DefaultBlend", &CameraBrain::DefaultBlend);
    t.Field("UpdateMethod", &CameraBrain::UpdateMethod);
    t.Operation<&CameraBrain::ManualUpdate>("ManualUpdate");
}

void CameraBrain::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<CameraSystem>().AddBrain(*this);
}

void CameraBrain::OnDisable() {
    Engine* engine = world().GetEngine();
    if (CameraSystem* system = engine ? engine->FindSystem<CameraSystem>() : nullptr)
        system->RemoveBrain(*this);
}

VirtualCamera* CameraBrain::ChooseLive() const {
    Engine* engine = world().GetEngine();
    CameraSystem* system = engine ? engine->FindSystem<CameraSystem>() : nullptr;
    if (!system) return nullptr;
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : system->Cameras()) {
        VirtualCamera* c = ref.Get();
        // A reference may have lost its camera since it was listed.
        if (!c || !c->IsLive()) continue;
        if (!best || c->Priority > best->Priority ||
            (c->Priority == best->Priority && c->ActivationStamp() > best->ActivationStamp()))
            best = c;
    }
    return best;
}

float CameraBrain::BlendWeight() const {
    // Also keeps a zero blend time out of the division below.
    if (!blending || blend.Time <= 0.0f) return 1.0f;
    return blend.Evaluate(blendElapsed / blend.Time);
}

static CameraState Mix(const CameraState& a, const CameraState& b, float w) {
    return {glm::mix(a.Position, b.Position, w), glm::slerp(a.Rotation, b.Rotation, w),
            a.FieldOfView + (b.FieldOfView - a.FieldOfView) * w};
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* chosen = ChooseLive();
    if (chosen != live.Get()) {
        // The first camera ever, or a cut, takes over at once; otherwise blend from the view
        // as it is now, which is mid-way when another blend was running.
        blending = hasOutput && chosen && !DefaultBlend.IsCut();
        if (blending) {
            // The outgoing view is a frozen snapshot: the old camera is not computed again during
            // the blend. The definition is copied too, so editing DefaultBlend does not disturb a
            // running blend.
            blendFrom = output;
            blend = DefaultBlend;
            blendElapsed = 0.0f;
        }
        live = chosen;
    }
    // With no live camera the object stays put, and the last output remains the start for a later
    // blend.
    if (!live) return;
    const CameraState target = live->ComputeState(dt);
    if (blending) {
        // Time advances before the weight is taken, so a blend moves on its first update: 2 s of
        // EaseInOut with dt = 0.5 gives t = 0.25 and a weight of about 0.16.
        blendElapsed += dt;
        if (blendElapsed >= blend.Time) blending = false;
    }
    output = blending ? Mix(blendFrom, target, BlendWeight()) : target;
    hasOutput = true;
    // Shake goes into the transform but not into output; otherwise a blend starting mid-shake
    // would keep that offset in its starting view.
    const glm::vec3 shake =
        Engine::Current().System<CameraSystem>().ShakeAt(Engine::Current().GetTime().TimeSinceStart());
    transform().SetPositionAndRotation(output.Position + shake, output.Rotation);
    if (auto* camera = GetComponent<Camera>()) camera->FieldOfView = output.FieldOfView;
}

} // namespace platform
