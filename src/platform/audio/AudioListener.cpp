/*
 * Keeps the master volume and tracks each listener with the audio system while it is enabled.
 */
#include "platform/audio/AudioListener.hpp"

#include "platform/audio/AudioSystem.hpp"
#include "platform/object/World.hpp"

#include <algorithm>

namespace platform {

namespace {
// Belongs to no single listener, so it can be set before one exists and stays when one is
// disabled.
float g_masterVolume = 1.0f;
}

void AudioListener::SetVolume(float volume) {
    g_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioListener::Volume() {
    return g_masterVolume;
}

void AudioListener::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<AudioSystem>().Track(*this);
}

void AudioListener::OnDisable() {
    Engine* engine = world().GetEngine();
    if (AudioSystem* system = engine ? engine->FindSystem<AudioSystem>() : nullptr) system->Untrack(*this);
}

} // namespace platform
