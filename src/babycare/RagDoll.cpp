#include "babycare/RagDoll.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/runtime/Engine.hpp"

#include <cmath>
#include <limits>

void RagDoll::Describe(platform::TypeInfo<RagDoll>& t) {
    t.Field("time", &RagDoll::time);
    t.Field("counter", &RagDoll::counter);
}

void RagDoll::Start() {
    // Both ends can come out: the upper one is included.
    const float top = std::nextafter(LongestWait, std::numeric_limits<float>::infinity());
    time = std::uniform_real_distribution<float>(ShortestWait, top)(rng);
}

// Kept off every frame, so that nothing else switches the figure back on.
void RagDoll::Update() {
    counter += platform::Engine::Current().GetTime().DeltaTime();
    if (counter <= time) return;
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetEnabled(false);
}
