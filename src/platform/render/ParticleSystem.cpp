/*
 * Emits, ages and draws particles on the CPU. Each late update hands the frame's time to Simulate,
 * which ages and moves the living particles first and then works out how many new ones are due.
 * Direct Emit calls go through the same Spawn, so the particle cap and the random sequence cover
 * both. Submit changes none of this state: it writes quads into the builder's shared vertex and
 * index streams, farthest first.
 */
#include "platform/render/ParticleSystem.hpp"

#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/render/ViewBuilder.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <numeric>

namespace platform {

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.Field("PlayOnAwake", &ParticleSystem::PlayOnAwake);
    t.Field("Looping", &ParticleSystem::Looping);
    t.Field("Duration", &ParticleSystem::Duration);
    t.Field("StartLifetime", &ParticleSystem::StartLifetime);
    t.Field("StartSpeed", &ParticleSystem::StartSpeed);
    t.Field("StartSize", &ParticleSystem::StartSize);
    t.Field("StartColor", &ParticleSystem::StartColor);
    t.Field("GravityModifier", &ParticleSystem::GravityModifier);
    t.Field("RateOverTime", &ParticleSystem::RateOverTime);
    t.Field("MaxParticles", &ParticleSystem::MaxParticles);
    t.Field("ConeAngle", &ParticleSystem::ConeAngle);
    t.Field("ConeRadius", &ParticleSystem::ConeRadius);
    t.Field("EndSize", &ParticleSystem::EndSize);
    t.Field("EndColor", &ParticleSystem::EndColor);
    t.Field("SimulationSpace", &ParticleSystem::SimulationSpace);
    t.Field("RandomSeed", &ParticleSystem::RandomSeed);
    t.Operation("Play", &ParticleSystem::Play);
    t.Operation("Stop", &ParticleSystem::Stop);
    t.Operation("Clear", &ParticleSystem::Clear);
    // Emit is overloaded, so the cast is needed to select the version that takes only a count.
    t.Operation("Emit", static_cast<void (ParticleSystem::*)(int)>(&ParticleSystem::Emit));
}

void ParticleSystem::Awake() {
    // Seeding comes before Play so that emission starts from RandomSeed. Particles emitted before
    // Awake draw from the fallback state in Random01 instead.
    rng = static_cast<std::uint32_t>(RandomSeed) * 2654435761u + 1u;
    if (PlayOnAwake) Play();
}

void ParticleSystem::LateUpdate() {
    Engine* engine = world().GetEngine();
    if (engine) Simulate(engine->GetTime().DeltaTime());
}

void ParticleSystem::Play() {
    // Returning early keeps a repeated Play from restarting the cycle clock or dropping the
    // fraction in owed.
    if (emitting) return;
    emitting = true;
    time = 0.0f;
    owed = 0.0f;
}

void ParticleSystem::Stop() {
    emitting = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn(nullptr);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    for (int i = 0; i < count; ++i)
        Spawn(&params);
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    if (rng == 0) rng = 0x9E3779B9u;
    // Zero would map to itself for ever under these shifts, hence the replacement above.
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to 16777215/16777216 and
    // never reaches 1.
    return static_cast<float>(rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Spawn(const EmitParams* params) {
    // At the cap the particle is dropped before any random number is drawn. Past this point each
    // spawn draws four, even when params override what they produce, so overrides don't shift the
    // sequence.
    if (static_cast<int>(particles.size()) >= MaxParticles) return;
    Particle p;
    // A direction spread evenly over the cone's cap, and a start point on its base disc.
    const float cosMax = std::cos(glm::radians(glm::clamp(ConeAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, gives equal areas of the cap equal chances. With
    // ConeAngle 90 a draw of 0.5 gives cosine 0.5, which is 60 degrees from the axis.
    const float cosTheta = 1.0f - Random01() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = glm::two_pi<float>() * Random01();
    glm::vec3 direction(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The square root evens out the disc by area: a draw of 0.25 lands at half the radius, and the
    // inner half-radius disc holds a quarter of the area.
    const float r = ConeRadius * std::sqrt(Random01());
    const float a = glm::two_pi<float>() * Random01();
    glm::vec3 origin(r * std::cos(a), r * std::sin(a), 0.0f);
    // World particles take the emitter's placement once, here; local ones keep raw coordinates and
    // are placed by WorldPositionOf when drawn.
    if (SimulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        origin = t.TransformPoint(origin);
        direction = t.Rotation() * direction;
    }
    p.Position = origin;
    p.Velocity = direction * StartSpeed;
    p.Color = StartColor;
    p.Size = StartSize;
    p.Lifetime = StartLifetime;
    if (params) {
        if (params->Position) p.Position = *params->Position;
        // Rotation swaps the random direction for its own +Z at StartSpeed. Velocity is applied
        // after it and wins when both are set.
        if (params->Rotation) p.Velocity = *params->Rotation * glm::vec3(0, 0, StartSpeed);
        if (params->Velocity) p.Velocity = *params->Velocity;
        if (params->Color) p.Color = *params->Color;
        if (params->Size) p.Size = *params->Size;
        if (params->Lifetime) p.Lifetime = *params->Lifetime;
        if (params->Rotation3D) {
            p.Oriented = true;
            p.Orientation = QuatFromEuler(*params->Rotation3D);
        }
    }
    // Dropping these keeps Lifetime above zero for stored particles, which SizeOf and ColorOf
    // divide by.
    if (p.Lifetime <= 0.0f) return;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    glm::vec3 gravity(0.0f, -9.81f * GravityModifier, 0.0f);
    // Gravity points down in the world, so it is turned into the emitter's space before it acts on
    // local velocities.
    if (SimulationSpace == ParticleSpace::Local && GravityModifier != 0.0f)
        gravity = transform().InverseTransformDirection(gravity);
    // Walking backwards makes the swap removal work: the particle moved into the gap comes from
    // the end and has already been aged in this step, so none is skipped or aged twice. Indices
    // into particles don't survive a step.
    for (std::size_t i = particles.size(); i-- > 0;) {
        Particle& p = particles[i];
        p.Age += dt;
        if (p.Age >= p.Lifetime) {
            particles[i] = particles.back();
            particles.pop_back();
            continue;
        }
        p.Velocity += gravity * dt;
        p.Position += p.Velocity * dt;
    }
    // New particles are added after the loop above, so they start at age 0 and first move in the
    // next step.
    if (!emitting) return;
    float emitTime = dt;
    time += dt;
    if (time >= Duration) {
        if (Looping) {
            // A cycle length of zero must not reach fmod, which would return NaN.
            time = Duration > 0.0f ? std::fmod(time, Duration) : 0.0f;
        } else {
            // Only the part of the step before the end emits. With Duration 5, time 4.9 and dt
            // 0.25, the clock reaches 5.15 and emitTime is 0.10.
            emitTime = std::max(0.0f, dt - (time - Duration));
            time = Duration;
            emitting = false;
        }
    }
    // At 10 per second a step of 0.25 owes 2.5: two are emitted and 0.5 is carried, so the next
    // such step emits three.
    owed += std::max(0.0f, RateOverTime) * emitTime;
    const int count = static_cast<int>(owed);
    owed -= static_cast<float>(count);
    Emit(count);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // EndSize is a factor on the birth size: size 2 with EndSize 0.5 is 2 * 0.75 = 1.5 at half
    // life.
    return p.Size * glm::mix(1.0f, EndSize, glm::clamp(p.Age / p.Lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return p.Color * glm::mix(glm::vec4(1.0f), EndColor, glm::clamp(p.Age / p.Lifetime, 0.0f, 1.0f));
}

glm::vec3 ParticleSystem::WorldPositionOf(const Particle& p) const {
    return SimulationSpace == ParticleSpace::Local ? transform().TransformPoint(p.Position) : p.Position;
}

void ParticleSystem::Submit(ViewBuilder& builder) const {
    // Leaving on an empty list also protects the division by the particle count below.
    if (builder.ShadowPass() || particles.empty()) return;
    const CameraView& view = builder.View();
    std::vector<glm::vec3> at(particles.size());
    std::vector<float> depth(particles.size());
    glm::vec3 centre(0.0f);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        at[i] = WorldPositionOf(particles[i]);
        depth[i] = builder.DepthOf(at[i]);
        centre += at[i];
    }
    centre /= static_cast<float>(particles.size());
    // Back to front within the system, so translucent particles blend in order.
    std::vector<std::uint32_t> order(particles.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });

    const Material& material = SharedMaterial();
    const glm::vec4 tint = material.EffectiveColor();
    auto& v = builder.StreamVertices();
    auto& idx = builder.StreamIndices();
    // Taken before any quad is appended, this marks where the system's own indices begin in the
    // shared stream.
    const auto first = static_cast<std::uint32_t>(idx.size());
    for (std::uint32_t i : order) {
        // Particles with negative depth get no quad, though they still count in centre.
        if (depth[i] < 0.0f) continue;
        const Particle& p = particles[i];
        const float half = SizeOf(p) * 0.5f;
        glm::vec3 r = view.Right * half, u = view.Up * half;
        if (p.Oriented) {
            const glm::quat q = SimulationSpace == ParticleSpace::Local
                                    ? transform().Rotation() * p.Orientation
                                    : p.Orientation;
            r = q * glm::vec3(half, 0, 0);
            u = q * glm::vec3(0, half, 0);
        }
        const glm::vec4 c = ColorOf(p) * tint;
        // Indices address the whole shared vertex stream, so each quad is offset by the vertices
        // already there.
        const auto base = static_cast<std::uint32_t>(v.size());
        v.push_back({at[i] - r - u, {0, 0}, c});
        v.push_back({at[i] + r - u, {1, 0}, c});
        v.push_back({at[i] + r + u, {1, 1}, c});
        v.push_back({at[i] - r + u, {0, 1}, c});
        // Two triangles share the diagonal from corner 0 to corner 2. With r along +X and u along
        // +Y this winding faces -Z.
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    StreamStyle style;
    style.MaterialPtr = &material;
    style.SoftParticle = !material.MainTexture;
    builder.AddStreamItem(first, style, centre, *this);
}

} // namespace platform
