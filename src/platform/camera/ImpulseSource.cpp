/*
 * Starts a camera shake by handing its settings and the current time to the camera system.
 */
#include "platform/camera/ImpulseSource.hpp"

#include "platform/camera/CameraSystem.hpp"
#include "platform/runtime/Engine.hpp"

namespace platform {

void ImpulseSource::Describe(TypeInfo<ImpulseSource>& t) {
    t.Field("Amplitude", &ImpulseSource::Amplitude);
    t.Field("Frequency", &ImpulseSource::Frequency);
    t.Field("Duration", &ImpulseSource::Duration);
    t.Operation<&ImpulseSource::GenerateImpulse>("GenerateImpulse");
}

void ImpulseSource::GenerateImpulse() {
    Engine& engine = Engine::Current();
    // The start time must come from the clock that brains pass to ShakeAt, as an impulse's age is
    // their difference.
    engine.System<CameraSystem>().AddImpulse(engine.GetTime().TimeSinceStart(), Amplitude, Frequency,
                                             Duration);
}

} // namespace platform
