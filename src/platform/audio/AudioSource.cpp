/*
 * Plays one main clip and any number of overlapping one-shots through voices of the audio back
 * end. Play and PlayOneShot look up the clip, start a voice and have the audio system track the
 * source; SyncVoices then pushes the current fields to the live voices and gives finished
 * one-shots back. The main voice is reused from one Play to the next, while each one-shot owns a
 * voice until it stops. Disabling or destroying the source releases them all.
 */
#include "platform/audio/AudioSource.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"

#include <algorithm>

namespace platform {

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
    t.SoundField("Clip", &AudioSource::Clip);
    t.Field("Volume", &AudioSource::Volume);
    t.Field("Pitch", &AudioSource::Pitch);
    t.Field("Mute", &AudioSource::Mute);
    t.Field("Loop", &AudioSource::Loop);
    t.Field("PlayOnAwake", &AudioSource::PlayOnAwake);
    t.Field("SpatialBlend", &AudioSource::SpatialBlend);
    t.Field("MinDistance", &AudioSource::MinDistance);
    t.Field("MaxDistance", &AudioSource::MaxDistance);
    t.Field("Group", &AudioSource::Group);
    t.Operation<&AudioSource::Play>("Play");
    t.Operation<&AudioSource::Stop>("Stop");
    t.Operation<&AudioSource::Pause>("Pause");
    t.Operation<&AudioSource::UnPause>("UnPause");
    t.Operation<&AudioSource::PlayOneShot>("PlayOneShot");
}

AudioSystem* AudioSource::System() const {
    Engine* engine = world().GetEngine();
    return engine ? &engine->System<AudioSystem>() : nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    LogWarning(std::string("AUDIO: cannot ") + what + " on the disabled source of '" + gameObject().Name() +
               "'");
    return false;
}

VoiceParams AudioSource::Params(const AudioSystem& system, float scale, bool loop) const {
    VoiceParams p;
    // Only Volume is capped at 1, so a one-shot scale can raise the gain: Volume 0.5, scale 3 and
    // group volume 1 give 1.5. Mute gives zero gain, so the sound goes on silently.
    p.Gain = Mute ? 0.0f : std::clamp(Volume, 0.0f, 1.0f) * std::max(0.0f, scale) * system.GroupVolume(Group);
    p.Pitch = Pitch;
    p.Loop = loop;
    p.MinDistance = MinDistance;
    p.MaxDistance = MaxDistance;
    const float blend = std::clamp(SpatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        const glm::vec3 at = system.Listener().Position;
        p.Relative = false;
        // Slides the sound from the listener towards its true place: with the listener at 0, the
        // source at 10 and a blend of 0.5, it is heard from 5. A blend of 0 keeps the default
        // relative position at the listener.
        p.Position = at + blend * (transform().Position() - at);
    }
    return p;
}

void AudioSource::Play() {
    if (Clip.empty() || !CanPlay("play")) return;
    AudioSystem* system = System();
    if (!system) return;
    // Looked up before a voice is touched, so a clip that cannot be found leaves the current sound
    // playing.
    const AudioClip* clip = system->Clip(Clip);
    if (!clip) return;
    AudioBackend& out = system->Backend();
    // A voice from an earlier Play is used again, and starting it replaces what it played.
    if (!main) main = out.CreateVoice();
    if (!main) {
        LogWarning("AUDIO: no voice left for '" + Clip + "'");
        return;
    }
    out.Start(main, *clip, Params(*system, 1.0f, Loop));
    // Remembered so SyncVoices can notice that Clip was assigned another name.
    mainClip = Clip;
    // Restarting the main clip also ends a pause of the one-shots.
    if (paused)
        for (const OneShot& s : oneShots)
            out.SetPaused(s.Voice, false);
    paused = false;
    system->Track(*this);
}

void AudioSource::Preload(const std::string& name) const {
    if (AudioSystem* system = System(); system && !name.empty()) system->Clip(name);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
    if (name.empty() || !CanPlay("play a one-shot")) return;
    AudioSystem* system = System();
    if (!system) return;
    const AudioClip* clip = system->Clip(name);
    if (!clip) return;
    AudioBackend& out = system->Backend();
    // Each one-shot gets a voice of its own, so it cuts off neither the main clip nor other
    // one-shots.
    const VoiceId voice = out.CreateVoice();
    if (!voice) {
        LogWarning("AUDIO: no voice left for '" + name + "'");
        return;
    }
    out.Start(voice, *clip, Params(*system, volumeScale, false));
    // The scale is stored because SyncVoices works out the gain afresh from the current Volume,
    // Mute and group.
    oneShots.push_back({voice, volumeScale});
    system->Track(*this);
}

void AudioSource::Stop() {
    paused = false;
    ReleaseVoices();
}

void AudioSource::Pause() {
    AudioSystem* system = System();
    // With nothing sounding the source does not become paused, so a later UnPause has no effect.
    if (!system || paused || !IsPlaying()) return;
    AudioBackend& out = system->Backend();
    out.SetPaused(main, true);
    for (const OneShot& s : oneShots)
        out.SetPaused(s.Voice, true);
    paused = true;
}

void AudioSource::UnPause() {
    AudioSystem* system = System();
    if (!system || !paused) return;
    AudioBackend& out = system->Backend();
    out.SetPaused(main, false);
    for (const OneShot& s : oneShots)
        out.SetPaused(s.Voice, false);
    paused = false;
}

bool AudioSource::IsPlaying() const {
    Engine* engine = world().GetEngine();
    AudioSystem* system = engine ? engine->FindSystem<AudioSystem>() : nullptr;
    if (!system) return false;
    const AudioBackend& out = system->Backend();
    // A paused voice does not count as playing, so this is false while the whole source is paused.
    if (main && out.State(main) == VoiceState::Playing) return true;
    return std::any_of(oneShots.begin(), oneShots.end(),
                       [&](const OneShot& s) { return out.State(s.Voice) == VoiceState::Playing; });
}

float AudioSource::Time() const {
    Engine* engine = world().GetEngine();
    AudioSystem* system = engine ? engine->FindSystem<AudioSystem>() : nullptr;
    // A paused main voice still reports its position; one that has ended gives 0. One-shots are
    // not considered.
    if (!system || !main || system->Backend().State(main) == VoiceState::Stopped) return 0.0f;
    return static_cast<float>(system->Backend().Offset(main));
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && !Clip.empty()) Play();
}

void AudioSource::OnDisable() {
    paused = false;
    ReleaseVoices();
}

void AudioSource::OnDestroy() {
    ReleaseVoices();
}

void AudioSource::ReleaseVoices() {
    // Makes a repeated release harmless, as when OnDestroy follows OnDisable.
    if (!main && oneShots.empty()) return;
    Engine* engine = world().GetEngine();
    if (AudioSystem* system = engine ? engine->FindSystem<AudioSystem>() : nullptr) {
        AudioBackend& out = system->Backend();
        out.DestroyVoice(main);
        for (const OneShot& s : oneShots)
            out.DestroyVoice(s.Voice);
    }
    main = 0;
    mainClip.clear();
    oneShots.clear();
}

// Drops the handles without telling the back end, unlike ReleaseVoices, so it suits only voices
// that no longer exist; live ones would be left with no owner.
void AudioSource::ForgetVoices() {
    main = 0;
    mainClip.clear();
    oneShots.clear();
}

bool AudioSource::SyncVoices(AudioSystem& system) {
    AudioBackend& out = system.Backend();
    // Assigning another clip stops the one that plays; Play starts the new one.
    if (main && Clip != mainClip) {
        out.DestroyVoice(main);
        main = 0;
        mainClip.clear();
    }
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                  [&](const OneShot& s) {
                                      // Paused one-shots are kept, as only a stopped voice has
                                      // finished.
                                      if (out.State(s.Voice) != VoiceState::Stopped) return false;
                                      out.DestroyVoice(s.Voice);
                                      return true;
                                  }),
                   oneShots.end());
    // A main voice that has ended is not destroyed here; its handle waits for the next Play.
    const bool mainActive = main && out.State(main) != VoiceState::Stopped;
    if (mainActive) out.Apply(main, Params(system, 1.0f, Loop));
    for (const OneShot& s : oneShots)
        out.Apply(s.Voice, Params(system, s.Scale, false));
    // False means that nothing is playing or paused; Play and PlayOneShot call Track again
    // whenever they start a sound.
    return mainActive || !oneShots.empty();
}

} // namespace platform
