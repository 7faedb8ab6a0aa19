#pragma once
// ParticleSystem: a CPU particle emitter drawn as camera-facing quads (always blended).
//
// The simulation is game state: it runs in LateUpdate on scaled time whether or not
// anything draws, so headless runs see the same particles as windowed ones. A cone around
// the transform's +Z emits at RateOverTime while playing; a looping system plays on, a
// one-shot one stops emitting after Duration and is alive until its last particle dies.
// Random numbers come from a seeded generator, so runs repeat exactly.

#include "platform/render/Renderer.hpp"

#include <glm/gtc/quaternion.hpp>

#include <optional>
#include <vector>

namespace platform {

enum class ParticleSpace {
    Local, // particles move with the emitter
    World, // particles stay where they were emitted
};
namespace detail {
inline constexpr const char* ParticleSpaceNames[] = {"Local", "World"};
}
template <> struct EnumNames<ParticleSpace> {
    static constexpr const char* const* Names = detail::ParticleSpaceNames;
    static constexpr int Count = 2;
};

struct Particle {
    glm::vec3 Position{0.0f};          // metres, in the simulation space
    glm::vec3 Velocity{0.0f};          // metres per second
    glm::vec4 Color{1.0f};             // at birth
    float Size = 1.0f;                 // metres, at birth
    float Age = 0.0f;                  // seconds
    float Lifetime = 1.0f;             // seconds
    bool Oriented = false;             // drawn in Orientation rather than facing the camera
    glm::quat Orientation{1, 0, 0, 0}; // simulation space; the quad's normal is its -Z
};

// One-off emission; every value left empty comes from the system's settings.
struct EmitParams {
    std::optional<glm::vec3> Position; // simulation space
    std::optional<glm::quat> Rotation; // the start velocity runs along its +Z
    std::optional<glm::vec3> Velocity; // replaces speed and direction
    std::optional<glm::vec4> Color;
    std::optional<float> Size;
    std::optional<float> Lifetime;
    std::optional<glm::vec3> Rotation3D; // Euler degrees, simulation space: an oriented quad
};

class ParticleSystem : public Renderer {
  public:
    bool PlayOnAwake = true;
    bool Looping = true;
    float Duration = 5.0f;      // seconds of emission per cycle
    float StartLifetime = 5.0f; // seconds
    float StartSpeed = 5.0f;    // metres per second
    float StartSize = 1.0f;     // metres
    glm::vec4 StartColor{1.0f};
    float GravityModifier = 0.0f; // times 9.81 m/s^2 downwards
    float RateOverTime = 10.0f;   // particles per second
    int MaxParticles = 1000;
    float ConeAngle = 25.0f;  // degrees from +Z; 0 emits straight ahead
    float ConeRadius = 0.0f;  // metres; 0 emits from a point
    float EndSize = 1.0f;     // size at the end of life, times the start size
    glm::vec4 EndColor{1.0f}; // colour at the end of life, times the start colour
    ParticleSpace SimulationSpace = ParticleSpace::Local;
    int RandomSeed = 1;

    ParticleSystem() { CastShadows = false; }
    static void Describe(TypeInfo<ParticleSystem>& t);

    // Starts emitting (from the start of a cycle when it was stopped); no effect while playing.
    void Play();
    // Stops emitting; living particles play out.
    void Stop();
    void Clear();
    void Emit(int count);
    void Emit(const EmitParams& params, int count = 1);

    bool IsEmitting() const { return emitting; }
    // Emitting, or particles still alive from the last emission.
    bool IsAlive() const { return emitting || !particles.empty(); }
    bool IsPlaying() const { return IsAlive(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    float Time() const { return time; } // seconds into the current cycle

    float SizeOf(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;
    glm::vec3 WorldPositionOf(const Particle& p) const;

    // Advances the simulation by `dt` seconds; LateUpdate calls it with the frame's time.
    void Simulate(float dt);

    void Awake() override;
    void LateUpdate() override;
    void Submit(ViewBuilder& builder) const override;

  private:
    float Random01();
    void Spawn(const EmitParams* params);

    std::vector<Particle> particles;
    bool emitting = false;
    float time = 0.0f;
    float owed = 0.0f; // fractional particles carried to the next frame
    std::uint32_t rng = 0;
};

} // namespace platform
