/*
 * Runs particle systems on simulated time and checks how many particles live, where they go and
 * how they look. The fixture tests start from a silenced emitter, set its fields, then call Emit
 * for an exact number or Play for a steady rate, and let RunFor move the clock. The last test
 * loads two emitters from a scene instead, to check starting on awake and repeatable randomness.
 */
#include "support/TestWorld.hpp"

#include "platform/render/ParticleSystem.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

namespace {

// A particle system that does not emit by itself until a test asks it to.
struct ParticleFixture : ::testing::Test {
    TestWorld w;
    // Must stay below w: members are built in order of declaration, and MakeQuiet already uses the
    // world.
    ParticleSystem& ps = MakeQuiet();

    ParticleSystem& MakeQuiet() {
        auto& p = w.Create("Emitter").AddComponent<ParticleSystem>();
        p.Stop();
        // Stop ends emission but keeps living particles, so Clear is needed as well to start from
        // a count of zero.
        p.Clear();
        return p;
    }
};

} // namespace

TEST_F(ParticleFixture, EmittedParticlesLiveTheirLifetimeThenDie) {
    ps.StartLifetime = 1.0f;
    ps.Emit(25);
    EXPECT_EQ(ps.ParticleCount(), 25);
    EXPECT_TRUE(ps.IsAlive());
    w.RunFor(0.9);
    EXPECT_EQ(ps.ParticleCount(), 25);
    // 0.9 + 0.2 = 1.1 seconds, just past the lifetime of 1.
    w.RunFor(0.2);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleFixture, RateOverTimeEmitsPerSecondUntilStopped) {
    ps.RateOverTime = 20.0f;
    // Longer than the whole test, so no particle dies and the count equals the number emitted: 20
    // a second for two seconds gives 40.
    ps.StartLifetime = 10.0f;
    ps.Play();
    w.RunFor(1.0);
    EXPECT_NEAR(ps.ParticleCount(), 20, 1);
    w.RunFor(1.0);
    EXPECT_NEAR(ps.ParticleCount(), 40, 1);
    ps.Stop();
    const int atStop = ps.ParticleCount();
    w.RunFor(1.0);
    EXPECT_EQ(ps.ParticleCount(), atStop);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying()); // still alive while its particles play out
}

TEST_F(ParticleFixture, OneShotStopsEmittingAfterItsDurationAndEndsWhenTheLastDies) {
    ps.Looping = false;
    ps.Duration = 0.5f;
    ps.RateOverTime = 40.0f;
    ps.StartLifetime = 1.0f;
    ps.Play();
    // 40 a second for 0.5 seconds gives 20, and at 0.75 none has reached its lifetime of 1. The
    // last is born near 0.5 and dies near 1.5, before the second check at 1.75.
    w.RunFor(0.75);
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_NEAR(ps.ParticleCount(), 20, 1);
    w.RunFor(1.0);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleFixture, EmitAtAPoseTakesPositionDirectionColourSizeAndLifetime) {
    ps.StartSpeed = 2.0f;
    EmitParams one;
    one.Position = glm::vec3(1, 2, 3);
    one.Rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)); // +Z turns to +X
    one.Color = glm::vec4(1, 0, 0, 1);
    one.Size = 0.25f;
    one.Lifetime = 0.5f;
    ps.Emit(one);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const Particle& p = ps.Particles()[0];
    EXPECT_EQ(p.Position, glm::vec3(1, 2, 3));
    // The start speed of 2 runs along the pose's forward axis, which is +X after the turn.
    EXPECT_NEAR(glm::distance(p.Velocity, glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(p.Color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(p.Size, 0.25f);
    w.RunFor(0.6);
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleFixture, GravityAndVelocityMoveParticlesAndLifeChangesSizeAndColour) {
    ps.SimulationSpace = ParticleSpace::World;
    // With no start speed, gravity is all that moves the particle.
    ps.StartSpeed = 0.0f;
    ps.GravityModifier = 1.0f;
    ps.StartLifetime = 2.0f;
    ps.StartSize = 1.0f;
    ps.EndSize = 0.0f;
    ps.EndColor = glm::vec4(1, 1, 1, 0);
    ps.Emit(1);
    w.RunFor(1.0);
    ASSERT_EQ(ps.ParticleCount(), 1);
    const Particle& p = ps.Particles()[0];
    EXPECT_NEAR(p.Velocity.y, -9.81f, 0.01f);
    // Half of 9.81 * 1 * 1 is 4.905; the tolerance leaves room for moving in steps.
    EXPECT_NEAR(p.Position.y, -4.9f, 0.15f);
    // One second is half of the lifetime of 2, so size and alpha are half way from 1 to 0.
    EXPECT_NEAR(ps.SizeOf(p), 0.5f, 0.02f);
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 0.02f);
}

TEST_F(ParticleFixture, ObeysTheParticleCapAndFreezesAtTimeScaleZero) {
    ps.MaxParticles = 5;
    ps.StartLifetime = 1.0f;
    ps.Emit(50);
    EXPECT_EQ(ps.ParticleCount(), 5);
    w.Time().SetTimeScale(0.0f);
    // Three times the lifetime, yet nothing dies, because particles age by scaled time.
    w.RunFor(3.0);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST(ParticleSystem, PlaysOnAwakeFromASceneAndRepeatsExactlyWithTheSameSeed) {
    TestWorld w;
    w.WriteScene("Sparks", R"({"objects": [
      {"name": "A", "components": [{"type": "ParticleSystem", "RateOverTime": 30, "StartLifetime": 4,
                                    "ConeAngle": 40, "RandomSeed": 7, "SimulationSpace": "World"}]},
      {"name": "B", "components": [{"type": "ParticleSystem", "RateOverTime": 30, "StartLifetime": 4,
                                    "ConeAngle": 40, "RandomSeed": 7, "SimulationSpace": "World"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Sparks"));
    w.RunFor(1.0);
    auto* a = w.World().Find("A")->GetComponent<ParticleSystem>();
    auto* b = w.World().Find("B")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(a->IsEmitting());
    EXPECT_NEAR(a->ParticleCount(), 30, 1);
    // Has to hold before the loop, which uses one index for both lists.
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    // Equal positions would prove little if the particles all flew straight ahead, so at least one
    // must move sideways.
    bool spread = false;
    for (int i = 0; i < a->ParticleCount(); ++i) {
        EXPECT_EQ(a->Particles()[i].Position, b->Particles()[i].Position);
        spread = spread || std::abs(a->Particles()[i].Velocity.x) > 0.1f;
    }
    EXPECT_TRUE(spread) << "the cone spreads particles off the axis";
}
