/*
 * Builds clips from WAV files or from samples made in code. LoadWav lets SDL decode the file,
 * converts the bytes in one working buffer, cuts them to whole frames and hands them to
 * FromSamples, which makes the clip.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>

#include <cstring>
#include <filesystem>

namespace platform {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    // The sample rate is passed unchanged on both sides below, so only the sample format and
    // channel count can change.
    const int channels = format.channels == 1 ? 1 : 2;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), format.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and the data may grow on the way, so the buffer is len_mult times the
    // source size.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(bytes.data(), data, length);
    SDL_FreeWAV(data);
    std::size_t converted = length;
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0) {
            error = SDL_GetError();
            return nullptr;
        }
        converted = static_cast<std::size_t>(cvt.len_cvt);
    }
    // Drop a trailing partial frame, which some writers leave behind.
    const std::size_t frameBytes = sizeof(std::int16_t) * static_cast<std::size_t>(channels);
    // Integer division drops the remainder: 10 bytes of stereo at 4 bytes a frame give 2 frames,
    // so 4 samples.
    std::vector<std::int16_t> samples((converted / frameBytes) * static_cast<std::size_t>(channels));
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
    return FromSamples(std::filesystem::path(path).stem().string(), std::move(samples), channels,
                       format.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // Any count other than 2 is taken as mono; the samples themselves are not remixed.
    clip->channels = channels == 2 ? 2 : 1;
    clip->sampleRate = sampleRate > 0 ? sampleRate : 1;
    clip->samples = std::move(samples);
    return clip;
}

} // namespace platform
