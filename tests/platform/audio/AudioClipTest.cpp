/*
 * Loads WAV files from three sources: the sounds in the source tree, tones generated in several
 * layouts, and files that cannot be read. LoadWav reports failure through a null clip and a filled
 * error string, so the tests look at both. Generated tones are compared with the format they were
 * written from, the stored sounds with a table of limits.
 */
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "platform/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using testing_support::TempDir;
using testing_support::WavFormat;
using testing_support::WriteWav;

namespace {

// The root comes from a build definition, so the tests find the sounds from any working directory.
const std::filesystem::path Sounds = std::filesystem::path(BABYCARE_SOURCE_DIR) / "content" / "sounds";

TEST(AudioClip, EveryCommittedSoundLoadsAsMono22kHz) {
    struct Case {
        const char* Name;
        // Both limits are inclusive, so a sound can be replaced by one of similar length without
        // changing the table.
        double MinSeconds, MaxSeconds;
    };
    const Case cases[] = {
        {"coo", 0.3, 2.0},    {"cry", 0.5, 4.0},       {"laugh", 0.3, 2.0}, {"clap", 0.2, 2.0},
        {"click", 0.01, 0.2}, {"water", 1.0, 6.0},     {"pour", 0.5, 4.0},  {"pickup", 0.05, 0.5},
        {"drop", 0.05, 1.0},  {"footstep", 0.05, 0.5}, {"bgm", 4.0, 9.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto path = Sounds / (std::string(c.Name) + ".wav");
        std::string error;
        auto clip = AudioClip::LoadWav(path.string(), error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), c.Name);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_GE(clip->Length(), c.MinSeconds);
        EXPECT_LE(clip->Length(), c.MaxSeconds);
        // Mono 16-bit audio at 22050 Hz takes 44100 bytes a second, so 400 KiB holds about 9.3
        // seconds, just above the longest length allowed in the table.
        EXPECT_LT(std::filesystem::file_size(path), 400u * 1024u);
    }
}

TEST(AudioClip, ConvertsOtherLayoutsTo16BitMonoOrStereo) {
    struct Case {
        WavFormat Format;
        // The channel count after loading: mono and stereo stay as they are, six channels come
        // down to two. The sample rate is kept, not converted.
        int Channels;
    };
    const Case cases[] = {
        {{.Seconds = 0.25, .Rate = 22050, .Channels = 1, .Bits = 16}, 1},
        {{.Seconds = 0.5, .Rate = 11025, .Channels = 2, .Bits = 8}, 2},
        {{.Seconds = 0.2, .Rate = 44100, .Channels = 1, .Bits = 8}, 1},
        {{.Seconds = 0.1, .Rate = 48000, .Channels = 6, .Bits = 16}, 2},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Format.Channels) + " channels, " + std::to_string(c.Format.Bits) +
                     " bits");
        const std::string path = dir.File("tone.wav");
        WriteWav(path, c.Format);
        std::string error;
        auto clip = AudioClip::LoadWav(path, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Channels(), c.Channels);
        EXPECT_EQ(clip->SampleRate(), c.Format.Rate);
        EXPECT_NEAR(clip->Length(), c.Format.Seconds, 1e-3);
        // A frame holds one sample per channel, so a stereo clip has twice as many samples as
        // frames.
        EXPECT_EQ(clip->Samples().size(), clip->Frames() * static_cast<std::size_t>(c.Channels));
        // The tone peaks at half scale whatever the source resolution.
        int peak = 0;
        // Widening to int first keeps the absolute value of -32768 representable.
        for (std::int16_t s : clip->Samples())
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Half of the 16-bit range of 32768 is 16384. One step of an 8-bit source is 256 at this
        // scale, so the tolerance of 400 covers its rounding.
        EXPECT_NEAR(peak, 16384, 400);
    }
}

TEST(AudioClip, AFileThatIsNotAWavIsAnErrorNotAClip) {
    TempDir dir;
    const std::string bad = dir.Write("bad.wav", "RIFF\x10\0\0\0WAVEjunk");
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
    // Cleared so that the last check proves the absent file set a message of its own.
    error.clear();
    EXPECT_EQ(AudioClip::LoadWav(dir.File("absent.wav"), error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
