/*
 * Turns a foot's contact into a footprint, a dust puff or water splash, and a sound. EnterStep is
 * the way in: it starts the shared cool-down, has MakeLive prepare the three emitters, then casts
 * rays from the foot to learn what lies below. The surface found decides both the effect and the
 * list of clips. Footprints go through EmitAt, which converts the pose to the emitter's space,
 * while the dust and splash emitters are themselves moved to the spot before they emit.
 */
#include "player/StepsManager.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "player/StepTrigger.hpp"

#include <glm/gtx/quaternion.hpp>

void StepsManager::Describe(platform::TypeInfo<StepsManager>& t) {
    t.Field("Tracks", &StepsManager::Tracks);
    t.Field("Dust", &StepsManager::Dust);
    t.Field("WaterSplash", &StepsManager::WaterSplash);
    t.Field("StepsVolume", &StepsManager::StepsVolume);
    t.Field("waitforNextStep", &StepsManager::waitforNextStep);
    t.Field("DustParticles", &StepsManager::DustParticles);
    t.Field("GroundLayer", &StepsManager::GroundLayer);
    t.Field("WaterMask", &StepsManager::WaterMask);
    t.Field("Scale", &StepsManager::Scale);
    t.Field("clips", &StepsManager::clips);
    t.Field("WaterClips", &StepsManager::WaterClips);
    t.Field("trackOffset", &StepsManager::trackOffset);
    t.Field("waitrack", &StepsManager::waitrack);
    t.Field("active", &StepsManager::active);
    t.Operation<&StepsManager::EnableSteps>("EnableSteps");
}

platform::Routine StepsManager::WaitForStep(float seconds) {
    waitrack = true;
    co_await platform::WaitSeconds(seconds);
    waitrack = false;
}

// The emitter parameter refers to the manager's own field, so the last line makes that field point
// at the copy. An emitter that is already active returns early, which keeps later steps from
// copying again.
void StepsManager::MakeLive(platform::Ref<platform::ParticleSystem>& emitter, bool scaled) {
    platform::ParticleSystem* original = emitter.Get();
    if (!original || original->gameObject().ActiveInHierarchy()) return;
    platform::GameObject* copy =
        platform::Engine::Current().Scenes().Instantiate(original->gameObject(), &transform());
    if (!copy) return;
    copy->SetActive(true);
    if (scaled) copy->transform().SetLocalScale(Scale);
    emitter = copy->GetComponent<platform::ParticleSystem>();
}

void StepsManager::EmitAt(platform::ParticleSystem& emitter, const glm::vec3& world, const glm::vec3* euler,
                          int count) {
    platform::EmitParams params;
    const bool local = emitter.SimulationSpace == platform::ParticleSpace::Local;
    // For a local-space emitter at (2, 0, 0) with no turn or scale, the world point (5, 0, 1)
    // becomes (3, 0, 1).
    params.Position = local ? emitter.transform().InverseTransformPoint(world) : world;
    if (euler) {
        const glm::quat q = platform::QuatFromEuler(*euler);
        // Taking the emitter's own rotation off first leaves the turn still needed: if the emitter
        // and the wanted pose are both yawed 90 degrees, the result is no rotation.
        params.Rotation3D =
            local ? platform::EulerFromQuat(glm::inverse(emitter.transform().Rotation()) * q) : *euler;
    }
    emitter.Emit(params, count);
}

void StepsManager::EnterStep(StepTrigger& foot, float wait) {
    if (waitrack) return;
    waitforNextStep = wait;
    // The cool-down starts before the tests of active and hastrack, so a contact that leaves no
    // print or sound still holds back the contacts after it.
    StartRoutine(WaitForStep(wait));
    MakeLive(Tracks, true);
    MakeLive(Dust, true);
    MakeLive(WaterSplash, false);
    if (!active || foot.hastrack) return;

    const platform::Transform& f = foot.transform();
    const glm::vec3 from = f.Position();
    const glm::vec3 down = -transform().Up();
    const std::vector<std::string>* sounds = nullptr;
    platform::RaycastHit hit;
    // Ground is tried first and alone, so where both layers lie within one metre along the ray the
    // step counts as ground, even if the water is nearer.
    if (platform::Physics::Raycast(from, down, hit, 1.0f, GroundLayer)) {
        const glm::vec3 at(from.x, hit.Point.y + trackOffset, from.z);
        // The print lies on the slope: the foot's back turned onto the ground's normal.
        const glm::quat onSlope = glm::rotation(glm::normalize(-f.Forward()), hit.Normal) * f.Rotation();
        const glm::vec3 euler = platform::EulerFromQuat(onSlope);
        if (platform::ParticleSystem* tracks = Tracks.Get()) EmitAt(*tracks, at, &euler, 1);
        if (platform::ParticleSystem* dust = Dust.Get()) {
            // Turned a quarter about its own x axis from the print's pose.
            dust->transform().SetPositionAndRotation(at,
                                                     onSlope * platform::QuatFromEuler({-90.0f, 0.0f, 0.0f}));
            dust->Emit(DustParticles);
        }
        sounds = &clips;
    } else if (platform::Physics::Raycast(from, down, hit, 1.0f, WaterMask)) {
        if (platform::ParticleSystem* splash = WaterSplash.Get()) {
            splash->transform().SetPosition({from.x, hit.Point.y + trackOffset, from.z});
            splash->Emit(DustParticles);
        }
        sounds = &WaterClips;
    } else {
        return;
    }
    platform::AudioSource* audio = foot.StepAudio.Get();
    if (!audio || sounds->empty()) return;
    // Both ends of the range are included, so three clips give 0 to 2. The empty check above must
    // come first, since size() - 1 would wrap round to a huge index.
    std::uniform_int_distribution<std::size_t> pick(0, sounds->size() - 1);
    audio->Clip = (*sounds)[pick(rng)];
    audio->Play();
}
