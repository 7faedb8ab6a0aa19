#pragma once
// StepsManager: a character's footsteps. Each foot's trigger volume (StepTrigger) reports its
// contacts here; a contact that counts as a step leaves a footprint aligned with the ground,
// puffs dust (or splashes when the ground is water) and plays a random step sound on that
// foot. One cool-down is shared by both feet, so they never step too close together.
//
// The emitters may be scene instances or inactive template objects; a template is copied
// under the character on the first step and the copy is used from then on.

#include "platform/physics/Physics.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/runtime/Routine.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class StepTrigger;

enum class SoundType { TwoDimensionSound = 0, ThreeDimensionSound = 1 };
inline constexpr const char* SoundTypeNames[] = {"TwoDimensionSound", "ThreeDimensionSound"};
namespace platform {
template <> struct EnumNames<SoundType> {
    static constexpr const char* const* Names = SoundTypeNames;
    static constexpr int Count = 2;
};
} // namespace platform

class StepsManager : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<StepsManager>& t);

    platform::Ref<platform::ParticleSystem> Tracks;      // footprints, one particle per step
    platform::Ref<platform::ParticleSystem> Dust;        // puffed on ground
    platform::Ref<platform::ParticleSystem> WaterSplash; // splashed on water
    float StepsVolume = 0.2f;                            // 0..1, given to each foot's audio source
    float waitforNextStep = 0.2f;                        // seconds of the last cool-down
    int DustParticles = 30;                              // per puff or splash
    platform::LayerMask GroundLayer = 0;
    platform::LayerMask WaterMask = 0;
    glm::vec3 Scale{1.0f};               // local scale of the footprint and dust copies
    std::vector<std::string> clips;      // ground step sounds
    std::vector<std::string> WaterClips; // water step sounds
    float trackOffset = 0.0085f;         // metres above the hit point for prints and effects
    bool waitrack = false;               // the cool-down is running
    bool active = true;

    // One contact of `foot`; `wait` seconds of cool-down follow it.
    void EnterStep(StepTrigger& foot, float wait);
    virtual void EnableSteps(bool value) { active = value; }
    platform::Routine WaitForStep(float seconds);

    // Tests fix the sound picks.
    void SeedRandom(std::uint32_t seed) { rng.seed(seed); }

  private:
    void MakeLive(platform::Ref<platform::ParticleSystem>& emitter, bool scaled);
    // Emits at a world position, whatever the emitter's simulation space.
    static void EmitAt(platform::ParticleSystem& emitter, const glm::vec3& world, const glm::vec3* euler,
                       int count);

    std::mt19937 rng{std::random_device{}()};
};
