#pragma once
// OpenALBackend: sound through OpenAL Soft. One device and one context per audio system;
// voices are OpenAL sources and clips are OpenAL buffers. Mono clips are placed in 3-D,
// stereo clips always play as they are.

#include "platform/audio/AudioBackend.hpp"

#include <AL/alc.h>

#include <memory>
#include <string>

namespace platform {

class OpenALBackend : public AudioBackend {
  public:
    // Opens the default output device; where it does not open, OpenAL Soft's silent null
    // driver (ALSOFT_DRIVERS=null, unless the variable is already set). Null with `report`
    // saying why when no device opens at all. `report` also says which driver was taken.
    static std::unique_ptr<OpenALBackend> Open(std::string& report);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* Name() const override { return name.c_str(); }
    bool PrepareClip(AudioClip& clip) override;
    void ReleaseClip(AudioClip& clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Start(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Apply(VoiceId voice, const VoiceParams& params) override;
    VoiceState State(VoiceId voice) const override;
    double Offset(VoiceId voice) const override;
    void SetListener(const ListenerPose& pose, float masterGain) override;
    void Advance(double) override {}

  private:
    OpenALBackend(ALCdevice* device, ALCcontext* context);
    // Makes this backend's context current; more than one engine may hold a device.
    void Bind() const;

    ALCdevice* device;
    ALCcontext* context;
    std::string name;
};

} // namespace platform
