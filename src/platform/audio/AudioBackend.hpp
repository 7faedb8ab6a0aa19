#pragma once
// AudioBackend: the output side of the audio system, the one place that knows whether a
// device exists. Voices are numbered handles (0 is "none"); a voice plays one clip at a
// time. Two back ends: OpenAL Soft (a real device or its silent "null" driver) and our own
// null output, which keeps the same play state in code so headless runs are deterministic.
//
// Positions are in the game's left-handed world (+X right, +Y up, +Z forward).

#include <glm/glm.hpp>

#include <cstdint>

namespace platform {

class AudioClip;

using VoiceId = std::uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

// Everything about a voice that may change from frame to frame.
struct VoiceParams {
    float Gain = 1.0f;  // linear, 0 silences without stopping
    float Pitch = 1.0f; // playback rate; 2 is an octave up and twice as fast
    bool Loop = false;
    bool Relative = true; // true: Position is relative to the listener (2-D sounds sit at 0)
    glm::vec3 Position{0.0f};
    float MinDistance = 1.0f;   // metres; full volume inside
    float MaxDistance = 500.0f; // metres; attenuation stops here
};

struct ListenerPose {
    glm::vec3 Position{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Short description for the log ("OpenAL Soft on 'No Output'", "null output").
    virtual const char* Name() const = 0;

    // Gives the device its copy of a clip; false when it refused (the clip then cannot play).
    virtual bool PrepareClip(AudioClip& clip) = 0;
    virtual void ReleaseClip(AudioClip& clip) = 0;

    // 0 when the device has no voice left.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    // Starts `clip` from its beginning, replacing whatever the voice played.
    virtual void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void Apply(VoiceId voice, const VoiceParams& params) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Playback position in seconds of the clip.
    virtual double Offset(VoiceId voice) const = 0;

    virtual void SetListener(const ListenerPose& pose, float masterGain) = 0;
    // Called once a frame with the frame's unscaled seconds; the null output moves its
    // playback positions by it, a device keeps its own clock.
    virtual void Advance(double seconds) = 0;
};

} // namespace platform
