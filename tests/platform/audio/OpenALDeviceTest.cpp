// Plays through OpenAL Soft for real. Where no sound card exists, OpenAL Soft's null driver
// still mixes in real time, so these tests wait on the wall clock for short clips.
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/object/GameObject.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace platform;
using testing_support::TestWorld;
using testing_support::WriteWav;

namespace {

TEST(OpenALOpening, TheDefaultDeviceIsTriedBeforeTheNullDriver) {
    // The test tells a fallback from a normal start by whether this variable appears while the
    // device opens, so it has to be unset beforehand.
    if (std::getenv("ALSOFT_DRIVERS"))
        GTEST_SKIP() << "ALSOFT_DRIVERS is already set: this needs a process in which OpenAL Soft has not "
                        "chosen its driver yet (ctest runs each test alone)";
    TestWorld w;
    // Built beside the engine's own audio system and not installed, because only the opening of
    // the device is under test.
    AudioSystem audio(w.Engine(), AudioOutput::Device);
    const char* chosen = std::getenv("ALSOFT_DRIVERS");
    const bool fellBack = w.Log().Contains(
        "AUDIO: the default sound device does not open; OpenAL Soft's null driver plays silently instead");
    // Either outcome is valid and depends on the machine. What must agree are the variable, the
    // log message and the state of the device.
    if (chosen) {
        EXPECT_STREQ(chosen, "null");
        EXPECT_TRUE(fellBack);
        EXPECT_TRUE(audio.UsesOpenAL()) << "the null driver opens where the sound card does not";
    } else {
        EXPECT_FALSE(fellBack) << "a machine with a sound card keeps its default device";
    }
}

struct Device : ::testing::Test {
    TestWorld w;
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        // The silent driver keeps the test independent of the machine's sound card.
        setenv("ALSOFT_DRIVERS", "null", 0);
        WriteWav(w.Content().Path() / "sounds" / "tone.wav", {.Seconds = 0.2});
        // The engine takes ownership and the raw pointer only observes. Installing comes before
        // the source is created, so that the source plays through the device.
        audio = &w.Engine().InstallSystem(std::make_unique<AudioSystem>(w.Engine(), AudioOutput::Device));
        // A skip in SetUp returns at once and the test body does not run, so the source pointer,
        // still null then, is never used.
        if (!audio->UsesOpenAL())
            GTEST_SKIP() << "OpenAL Soft opened no device (ALSOFT_DRIVERS=" << std::getenv("ALSOFT_DRIVERS")
                         << "); nothing to test on this machine";
        source = &w.Create("Speaker").AddComponent<AudioSource>();
        source->Clip = "tone";
    }
    // Runs frames in real time until `done`; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit = 3.0) {
        // A steady clock keeps the deadline correct when the system time changes. The condition is
        // tested before the deadline and before any step, so one that already holds returns true
        // at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // The device plays in real time, so the loop has to let time pass before each step of
            // the same 10 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            w.Step(0.01);
        }
        return true;
    }
};

TEST_F(Device, AClipPlaysToItsEndOnTheDevice) {
    EXPECT_TRUE(w.Log().ContainsSubstring("AUDIO: playing through OpenAL Soft on"));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // The device position may not have moved after the first frame, so the test waits for it
    // instead of checking after a single step.
    EXPECT_TRUE(RunUntil([&] { return source->Time() > 0.0f; })) << "the device's position moves";
    EXPECT_TRUE(RunUntil([&] { return !source->IsPlaying(); })) << "a 0.2 s clip ends";
    EXPECT_EQ(source->Time(), 0.0f);
}

TEST_F(Device, LoopOneShotsAndStopWorkOnTheDevice) {
    source->Loop = true;
    source->SpatialBlend = 1.0f;
    source->Play();
    source->PlayOneShot("tone", 0.5f);
    const auto start = std::chrono::steady_clock::now();
    // Half a second is more than two passes of the 0.2 s clip, and the one-shot is over by then.
    // What still plays is the loop.
    ASSERT_TRUE(
        RunUntil([&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(500); }));
    EXPECT_TRUE(source->IsPlaying()) << "a looping clip outlasts its length";
    // Pause, UnPause and Stop must each show in IsPlaying straight away, with no frame between.
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
