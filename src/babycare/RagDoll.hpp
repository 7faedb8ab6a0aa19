#pragma once
// RagDoll: lets a figure go limp. From its first frame it waits a random 1 to 4 seconds,
// then switches off the animator on its object and keeps it off, so the figure stays in
// the pose it had.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <cstdint>
#include <random>

class RagDoll : public platform::Behaviour {
  public:
    static constexpr float ShortestWait = 1.0f; // seconds
    static constexpr float LongestWait = 4.0f;  // seconds

    float time = 0.0f;    // seconds before the switch-off; drawn on the first frame
    float counter = 0.0f; // seconds since the first frame

    static void Describe(platform::TypeInfo<RagDoll>& t);
    void Start() override;
    void Update() override;

    void SeedRandom(std::uint32_t seed) { rng.seed(seed); }

  private:
    std::mt19937 rng{std::random_device{}()};
};
