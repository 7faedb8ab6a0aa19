#pragma once
// NullAudioBackend: an output without a device. Voices keep their clip, parameters, state
// and playback position, and positions move only when the engine advances them, so a
// headless run hears nothing but behaves exactly like a played one, frame for frame.

#include "platform/audio/AudioBackend.hpp"

#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class NullAudioBackend : public AudioBackend {
  public:
    struct Voice {
        std::string Clip; // name of the clip last started; empty before the first
        double Length = 0.0;
        double Offset = 0.0;
        VoiceState State = VoiceState::Stopped;
        VoiceParams Params;
    };

    const char* Name() const override { return "null output"; }
    bool PrepareClip(AudioClip&) override { return true; }
    void ReleaseClip(AudioClip&) override {}
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Apply(VoiceId voice, const VoiceParams& params) override;
    VoiceState State(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetListener(const ListenerPose& pose, float masterGain) override;
    void Advance(double seconds) override;

    // Inspection, for tests and debug panels. Null for an unknown voice.
    const Voice* Find(VoiceId voice) const;
    std::size_t VoiceCount() const { return voices.size(); }
    const ListenerPose& Listener() const { return listener; }
    float MasterGain() const { return masterGain; }

  private:
    std::unordered_map<VoiceId, Voice> voices;
    // A voice comes and goes with every one-shot: its map node is kept for the next one, so
    // a steady game allocates nothing here.
    std::vector<std::unordered_map<VoiceId, Voice>::node_type> spare;
    VoiceId nextId = 1;
    ListenerPose listener;
    float masterGain = 1.0f;
};

} // namespace platform
