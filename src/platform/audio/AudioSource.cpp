#include "platform/audio/AudioSource.hpp"

namespace platform {

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.Field("Clip", &AudioSource::Clip);
    t.Field("Volume", &AudioSource::Volume);
    t.Field("Mute", &AudioSource::Mute);
    t.Field("Loop", &AudioSource::Loop);
    t.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
    t.Field("SpatialBlend", &AudioSource::SpatialBlend);
    t.Operation<&AudioSource::Play>("Play");
    t.Operation<&AudioSource::Stop>("Stop");
}

void AudioSource::Start() {
    if (PlayOnAwake && !Clip.empty()) Play();
}

void AudioSource::Play() { playing = !Clip.empty(); }
void AudioSource::Stop() { playing = false; }
void AudioSource::PlayOneShot(const std::string&, float) {}

} // namespace platform
