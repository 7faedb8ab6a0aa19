#pragma once
// GunMechanics: the spraying mini-game. It sits on the aim point, which glides by itself
// from one child of AimPoints to another and pauses there. While the player holds "Pee" the
// stream points at the aim point; a fixed step in which the line from the stream through the
// aim point meets a collider on layerMask is a hit (damage rises), any other spraying step is
// a dodge. Every spraying step costs AttackAmount. Damage of 100 wins, an empty spray loses;
// either way the authored list runs and this object is switched off.
//
// All of the game's work happens in FixedUpdate, so its outcome does not depend on the frame
// rate; only the glide between aim positions advances once per frame.

#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

class GunMechanics : public platform::Behaviour {
  public:
    static constexpr float GaugeFull = 100.0f;  // amount and damage that fill their gauges
    static constexpr float SoundSpacing = 1.5f; // seconds from one hit or dodge sound to the next

    float TotalAmount = 100.0f;                          // spray left; at 0 or below the game is lost
    float AttackAmount = 0.01f;                          // spray used by each fixed step of spraying
    float Cooltime = 2.0f;                               // kept for content; nothing reads it
    float FireRate = 2.0f;                               // kept for content; nothing reads it
    platform::Ref<platform::ParticleSystem> Impact;      // splash at the hit point
    platform::Ref<platform::ParticleSystem> PeeParticle; // the stream; the line test starts at it
    platform::Ref<platform::Slider> AttackGuage;         // shows TotalAmount / 100
    platform::Ref<platform::Image> CrossHair;            // only its colour is changed
    float movementDuration = 2.0f;                       // seconds of one glide
    float waitBeforeMoving = 2.0f;                       // seconds of the pause after a glide
    bool hasArrived = false; // from the choice of a position until the pause after its glide ends
    platform::Ref<platform::Transform> AimPoints;         // its children are the aim positions; needs two
    glm::vec4 onTarget{1.0f, 0.25f, 0.2f, 1.0f};          // crosshair colour when the line meets the target
    glm::vec4 offTarget{1.0f};                            // crosshair colour otherwise
    int currentPoint = 0;                                 // index of the chosen child
    int oldPoint = 0;                                     // index of the previous choice
    std::string TargetTag = "Player";                     // kept for content; nothing reads it
    platform::Ref<platform::Animator> Target;             // bools "Hit" and "Dodge"
    platform::LayerMask layerMask = 0;                    // layers of the target's colliders
    float Damage = 0.9f;                                  // damage added by each hitting step
    platform::Ref<platform::Slider> EnemyDamageGuage;     // shows currentDamageStatus / 100
    float currentDamageStatus = 0.0f;                     // at 100 or above the game is won
    platform::EventList OnCompleteEvents;                 // run when won
    platform::EventList OnFailedEvents;                   // run when lost
    bool m_Input = false;                                 // "Pee" held in this step
    bool Dodge = false;                                   // this step sprayed and missed
    bool Hit = false;                                     // this step sprayed and hit
    bool canPlaySound = true;                             // a baby sound may start during this press
    glm::vec3 hitpoint{0.0f};                             // where the last line test met the target
    platform::Ref<platform::AudioSource> _audioSource;    // hit and dodge sounds
    platform::Ref<platform::AudioSource> BabyAudioSource; // the baby's sounds
    std::vector<std::string> HitSfx;                      // must not be empty
    std::vector<std::string> DodgeSfx;                    // must not be empty
    std::vector<std::string> BabySfx;                     // must not be empty
    float WaitForNextSound = 0.0f; // seconds before another hit or dodge sound may start

    static void Describe(platform::TypeInfo<GunMechanics>& t);

    void Start() override;
    void FixedUpdate() override;

    // The aim positions and the clip choices come from seeded generators; a seed makes a run
    // repeat exactly (tests, benchmarks). Unseeded, every game differs.
    void SeedRandom(std::uint32_t seed) {
        aimRng.seed(seed);
        soundRng.seed(seed + 1);
    }
    // When set (--seed), every mini-game made from then on is seeded with it, so that a
    // recorded game plays out the same when it is replayed.
    static inline std::optional<std::uint32_t> FixedSeed;

    platform::Routine MoveToPoint(glm::vec3 targetPosition, glm::quat targetRotation);

  private:
    void CalculatePoint();
    void RaycastCheck(void (GunMechanics::*TrueAction)(), void (GunMechanics::*FalseAction)());
    void PeeHit();
    void PeeDefault();
    void AimIn();
    void AimOut();
    void Fire();
    void Progress();
    void PlaySFX(const std::string& clip);
    void CheckStatus();
    static int RandomIndex(std::mt19937& rng, int count);
    const std::string* RandomClip(const std::vector<std::string>& clips);

    // Apart, so that the aim's path does not hang on how many sounds were picked.
    static std::uint32_t FirstSeed(std::uint32_t offset) {
        return FixedSeed ? *FixedSeed + offset : std::random_device{}();
    }
    std::mt19937 aimRng{FirstSeed(0)};
    std::mt19937 soundRng{FirstSeed(1)};
};
