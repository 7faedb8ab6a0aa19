/*
 * Builds the samples in memory first, because the header written ahead of them needs their total
 * size, then writes the header and the samples in one pass. Numbers go out low byte first through
 * shifts, so the file does not depend on the machine's byte order.
 */
#pragma once
// Writes small PCM WAV files for the audio tests: a sine tone of a given length and layout.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

struct WavFormat {
    double Seconds = 0.5;
    int Rate = 22050;
    int Channels = 1;
    int Bits = 16; // 8 or 16
};

inline void WriteWav(const std::filesystem::path& path, const WavFormat& format) {
    std::filesystem::create_directories(path.parent_path());
    // A frame holds one sample for each channel: 0.5 s at 22050 Hz gives 11025 frames, which is
    // 22050 bytes in 16-bit mono.
    const int frames = static_cast<int>(std::lround(format.Seconds * format.Rate));
    const int bytesPerSample = format.Bits / 8;
    std::vector<char> data;
    for (int i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / format.Rate);
        for (int c = 0; c < format.Channels; ++c) {
            // 8-bit samples are unsigned around 128, so the half-amplitude tone runs between about
            // 64 and 192; 16-bit ones are signed around 0.
            if (format.Bits == 8) {
                data.push_back(static_cast<char>(static_cast<std::uint8_t>(std::lround(128 + 127 * v))));
            } else {
                const auto s = static_cast<std::int16_t>(std::lround(32767 * v));
                data.push_back(static_cast<char>(s & 0xff));
                data.push_back(static_cast<char>((s >> 8) & 0xff));
            }
        }
    }
    auto u32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xff));
        o.put(static_cast<char>(v >> 8));
    };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // Counts what follows this field: 36 header bytes plus the samples, so 22086 for the default
    // format.
    u32(o, static_cast<std::uint32_t>(36 + data.size()));
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, static_cast<std::uint16_t>(format.Channels));
    u32(o, static_cast<std::uint32_t>(format.Rate));
    u32(o, static_cast<std::uint32_t>(format.Rate * format.Channels * bytesPerSample));
    u16(o, static_cast<std::uint16_t>(format.Channels * bytesPerSample));
    u16(o, static_cast<std::uint16_t>(format.Bits));
    o.write("data", 4);
    u32(o, static_cast<std::uint32_t>(data.size()));
    o.write(data.data(), static_cast<std::streamsize>(data.size()));
}

} // namespace testing_support
