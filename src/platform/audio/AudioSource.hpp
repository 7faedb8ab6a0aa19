#pragma once
// AudioSource: plays clips from its object. One main clip (Play, Stop, Pause, Loop) and any
// number of overlapping one-shots on top (PlayOneShot). Every call works the same with or
// without a sound device; a missing clip is reported once and the call does nothing.
//
// SpatialBlend moves the sound between 2-D and 3-D: 0 plays it at the listener, with no
// panning or distance loss; 1 places it at the object, attenuated with distance as
// MinDistance / distance (full volume inside MinDistance, no further loss past
// MaxDistance); in between, the sound sits that fraction of the way from the listener to
// the object. A source follows its object every frame while it plays.
//
// Group puts the source on one of the mixer's two groups (music or effects); the group's
// volume (AudioSystem::SetGroupVolume) scales it on top of Volume, from the next frame on.

#include "platform/audio/AudioBackend.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>
#include <vector>

namespace platform {

class AudioSystem;

enum class AudioGroup { Effects, Music };

inline constexpr const char* AudioGroupNames[] = {"Effects", "Music"};
template <> struct EnumNames<AudioGroup> {
    static constexpr const char* const* Names = AudioGroupNames;
    static constexpr int Count = 2;
};

class AudioSource : public Behaviour {
  public:
    std::string Clip;           // clip name (content/sounds/NAME.wav); changing it stops the main clip
    float Volume = 1.0f;        // 0..1
    float Pitch = 1.0f;         // playback rate, > 0; 2 plays an octave up in half the time
    bool Mute = false;          // silent, but keeps playing
    bool Loop = false;          // the main clip only; one-shots play once
    bool PlayOnAwake = true;    // plays Clip whenever the source becomes enabled
    float SpatialBlend = 0.0f;  // 0: 2-D, 1: fully 3-D
    float MinDistance = 1.0f;   // metres
    float MaxDistance = 500.0f; // metres
    AudioGroup Group = AudioGroup::Effects;

    static void Describe(TypeInfo<AudioSource>& t);

    // Plays Clip from its start (restarting it when it already plays).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at Volume * volumeScale over whatever else this source plays.
    void PlayOneShot(const std::string& clip, float volumeScale = 1.0f);
    // Reads the clip now, so its first play does not read a file in the middle of a frame.
    void Preload(const std::string& name) const;

    // The main clip or a one-shot is playing (not paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Position in the main clip, seconds; 0 when it does not play.
    float Time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Audio system side: applies this frame's settings and pose to the voices and lets go
    // of finished one-shots. False once nothing is left playing or paused.
    bool SyncVoices(AudioSystem& system);
    // The output is going away with its voices.
    void ForgetVoices();

  private:
    struct OneShot {
        VoiceId Voice;
        float Scale;
    };
    AudioSystem* System() const;
    VoiceParams Params(const AudioSystem& system, float scale, bool loop) const;
    bool CanPlay(const char* what) const;
    void ReleaseVoices();

    VoiceId main = 0;
    std::string mainClip; // the clip the main voice was started with
    std::vector<OneShot> oneShots;
    bool paused = false;
};

} // namespace platform
