#pragma once
// AudioSource: plays a clip from its object. Settings are kept and every call works even
// where no sound device opens (headless runs, machines without a sound card).

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace platform {

class AudioSource : public Behaviour {
public:
    std::string Clip;          // clip name (content/sounds/NAME.wav)
    float Volume = 1.0f;       // 0..1
    bool Mute = false;
    bool Loop = false;
    bool PlayOnAwake = true;
    float SpatialBlend = 0.0f; // 0: 2-D, 1: fully 3-D

    static void Describe(TypeInfo<AudioSource>& t);

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    bool IsPlaying() const { return playing; }
    void Start() override;

private:
    bool playing = false;
};

} // namespace platform
