#pragma once
// AudioListener: the ears of the scene, usually on the main camera. The enabled listener
// gives its pose to the output each frame; with none, the listener stays at the origin
// facing +Z. The master volume is one setting for the whole program.

#include "platform/object/Component.hpp"

namespace platform {

class AudioListener : public Behaviour {
  public:
    // Master volume for every sound, 0..1 (clamped); 1 until set.
    static void SetVolume(float volume);
    static float Volume();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
