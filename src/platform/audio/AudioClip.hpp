#pragma once
// AudioClip: one sound held in memory as interleaved 16-bit PCM, mono or stereo, the two
// layouts every OpenAL implementation takes. Clips are loaded once by name by the audio
// system and shared by every source that plays them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioClip {
  public:
    // Reads a WAV file (any layout SDL understands) and converts it to 16-bit samples at
    // the file's own rate, keeping one channel for mono files and two for everything else.
    // Null with `error` set when the file cannot be read or converted.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string& error);
    // A clip made in code; `samples` interleaved, `channels` 1 or 2, `sampleRate` in Hz.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // Samples per channel.
    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds.
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    const std::vector<std::int16_t>& Samples() const { return samples; }

    // The device's copy of the samples (an OpenAL buffer name); 0 where none was made.
    std::uint32_t DeviceBuffer() const { return deviceBuffer; }
    void SetDeviceBuffer(std::uint32_t buffer) { deviceBuffer = buffer; }

  private:
    std::string name;
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
    std::uint32_t deviceBuffer = 0;
};

} // namespace platform
