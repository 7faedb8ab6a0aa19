#pragma once
// AudioSystem: the sound of one engine. Owns the output (OpenAL Soft, or the null output
// for headless runs and machines where no device opens), the clips loaded from
// content/sounds/NAME.wav, and the list of sources and listeners that need a frame update.
//
// It updates at FramePhase::EndOfFrame, after the cameras moved and destroyed objects
// left: the listener takes the pose of the frame's final camera, every playing source
// follows its object, and the null output moves its playback positions by the frame's
// unscaled time. Unscaled because a device plays in real time too: pausing the game with
// a time scale of 0 leaves sounds playing, in a headless run exactly as in a windowed one.

#include "platform/audio/AudioBackend.hpp"
#include "platform/object/Ref.hpp"
#include "platform/runtime/Engine.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip;
class AudioListener;
class AudioSource;
enum class AudioGroup;

enum class AudioOutput {
    Device, // OpenAL Soft; the null output when it opens no device
    Null,   // the null output, no library calls at all
};

class AudioSystem : public EngineSystem {
  public:
    static constexpr int Order = SystemOrder::Audio;
    // The null output for headless engines, OpenAL otherwise.
    explicit AudioSystem(Engine& engine);
    AudioSystem(Engine& engine, AudioOutput output);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void OnPhase(FramePhase phase) override;

    // The clip named `name` (content/sounds/NAME.wav), loaded on first use and kept. Null
    // when it is missing or unreadable, reported once per name ("AUDIO: no clip 'NAME'").
    const AudioClip* Clip(const std::string& name);

    AudioBackend& Backend() { return *backend; }
    // True when sound goes through OpenAL (a real device or its null driver).
    bool UsesOpenAL() const { return usesOpenAL; }
    // The pose applied last frame: the enabled listener's, or the origin without one.
    const ListenerPose& Listener() const { return listener; }

    // The mixer: a volume (0..1, clamped) for each group of sources, on top of each source's
    // own and under the master volume. Playing sources take a change from the next frame.
    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;

    // Sources join while they hold voices, listeners while they are enabled.
    void Track(AudioSource& source);
    void Track(AudioListener& listener);
    void Untrack(AudioListener& listener);

  private:
    void UpdateListener();

    Engine& engine;
    std::unique_ptr<AudioBackend> backend;
    bool usesOpenAL = false;
    std::map<std::string, std::shared_ptr<AudioClip>> clips; // null entries: reported missing
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<AudioSource>> walkScratch, keepScratch;
    std::vector<Ref<AudioListener>> listeners;
    ListenerPose listener;
    std::size_t listenersWarned = 0;
    float groupVolumes[2] = {1.0f, 1.0f}; // by AudioGroup
};

} // namespace platform
