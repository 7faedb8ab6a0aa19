#pragma once
// ImpulseSource: emits camera shakes. Each impulse is a decaying wobble of the view position
// (Amplitude metres at its start, Frequency per second, over Duration seconds); the camera
// brain adds up every running impulse.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

class ImpulseSource : public Behaviour {
  public:
    float Amplitude = 0.15f;
    float Frequency = 12.0f;
    float Duration = 0.4f;

    static void Describe(TypeInfo<ImpulseSource>& t);
    void GenerateImpulse();
};

} // namespace platform
