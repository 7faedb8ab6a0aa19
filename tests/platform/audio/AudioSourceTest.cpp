/*
 * Drives audio sources and listeners in a headless world and reads the results from the null
 * backend's voices. Tests set fields on a source, call Play or PlayOneShot, then step the world so
 * that positions, gains and the listener pose reach the output. Play, Stop and Pause show in the
 * source's state without a step, whereas field changes on a playing source are checked after one.
 * Timing is counted in simulated frames, so results carry a tolerance of about one frame and do
 * not depend on the wall clock.
 */
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;
using testing_support::WavFormat;
using testing_support::WriteWav;

namespace {

constexpr double Dt = 1.0 / 60.0;

// A headless world with two clips: "beep" (0.5 s) and "blip" (0.1 s).
struct Audio {
    TestWorld w;
    // Points at the backend held by the engine's audio system, so it is valid only as long as the
    // world.
    NullAudioBackend* out = nullptr;

    Audio() {
        WriteWav(w.Content().Path() / "sounds" / "beep.wav", {.Seconds = 0.5});
        WriteWav(w.Content().Path() / "sounds" / "blip.wav", {.Seconds = 0.1});
        // The cast gives null if the engine chose some other backend, which the first test below
        // asserts against.
        out = dynamic_cast<NullAudioBackend*>(&w.Engine().System<AudioSystem>().Backend());
    }
    // Each call creates a new object with its own source. Nothing plays until the test asks for
    // it.
    AudioSource& Source(const std::string& clip = "beep", const std::string& name = "Speaker") {
        auto& s = w.Create(name).AddComponent<AudioSource>();
        s.Clip = clip;
        return s;
    }
    // Seconds of frames until the source stops; -1 when it still plays after `limit`.
    double SecondsUntilStopped(const AudioSource& s, double limit = 5.0) {
        // Returns 0 for a source that has already stopped. The result is a whole number of frames,
        // so a clip of 0.1 s takes about 6 of them, and -1 lies outside the tolerance of every
        // caller.
        int frames = 0;
        while (s.IsPlaying()) {
            if (frames * Dt > limit) return -1;
            w.Step(Dt);
            ++frames;
        }
        return frames * Dt;
    }
    // Only ids 1 to 63 are searched, in rising order, and stopped voices are skipped. When several
    // voices play the same clip, the one with the lowest id is returned.
    const NullAudioBackend::Voice* VoiceOf(const std::string& clip) const {
        for (VoiceId id = 1; id < 64; ++id)
            if (const auto* v = out->Find(id); v && v->Clip == clip && v->State != VoiceState::Stopped)
                return v;
        return nullptr;
    }
};

TEST(AudioSource, HeadlessEnginesUseTheNullOutput) {
    Audio a;
    ASSERT_NE(a.out, nullptr);
    EXPECT_FALSE(a.w.Engine().System<AudioSystem>().UsesOpenAL());
    EXPECT_TRUE(a.w.Log().Contains("AUDIO: playing through null output"));
}

TEST(AudioSource, PlaysForTheClipLengthAtItsPitchWhateverTheTimeScale) {
    struct Case {
        const char* Clip;
        float Pitch;
        float TimeScale;
        // Expected playing time is the clip length divided by the pitch, such as 0.5 / 2 = 0.25.
        // The time scale has no part in it.
        double Seconds;
    };
    const Case cases[] = {
        {"beep", 1.0f, 1.0f, 0.5},
        {"blip", 1.0f, 1.0f, 0.1},
        {"beep", 2.0f, 1.0f, 0.25},
        {"beep", 0.5f, 1.0f, 1.0},
        // A paused game (time scale 0) still hears its sounds to the end, as on a device.
        {"beep", 1.0f, 0.0f, 0.5},
        {"beep", 1.0f, 3.0f, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Clip) + " pitch " + std::to_string(c.Pitch) + " scale " +
                     std::to_string(c.TimeScale));
        // A new world per case keeps one case's time scale and voices out of the next.
        Audio a;
        a.w.Time().SetTimeScale(c.TimeScale);
        AudioSource& s = a.Source(c.Clip);
        s.Pitch = c.Pitch;
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        a.w.Step(Dt);
        // Time counts seconds of the clip, not of play: at pitch 2 one frame moves it by 2/60 s.
        EXPECT_NEAR(s.Time(), Dt * c.Pitch, 1e-4) << "the position moves with each frame";
        // The step above has already used one frame, which is added back to the total.
        EXPECT_NEAR(a.SecondsUntilStopped(s) + Dt, c.Seconds, Dt + 1e-6);
        // A finished source reads 0, not the clip length.
        EXPECT_EQ(s.Time(), 0.0f);
    }
}

TEST(AudioSource, PlayRestartsAndStopEndsAtOnce) {
    Audio a;
    AudioSource& s = a.Source();
    s.Play();
    a.w.RunFor(0.3);
    EXPECT_NEAR(s.Time(), 0.3, 1e-3);
    // Play on a source that is already playing rewinds it immediately, with no step in between.
    s.Play();
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
    a.w.RunFor(0.2);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f);
    // Further frames must not bring a stopped source back.
    a.w.RunFor(0.1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST(AudioSource, LoopKeepsPlayingAndWraps) {
    Audio a;
    AudioSource& s = a.Source();
    s.Loop = true;
    s.Play();
    // Three passes of 0.5 s make 1.5, so after 1.6 s the fourth pass stands at 0.1.
    a.w.RunFor(1.6);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.1, 1e-3);
    // The current pass has 0.4 s left, and the source stops when it ends.
    s.Loop = false;
    EXPECT_NEAR(a.SecondsUntilStopped(s), 0.4, Dt + 1e-6) << "clearing Loop lets the current pass finish";
}

TEST(AudioSource, OneShotsOverlapWithoutTouchingTheMainClip) {
    Audio a;
    AudioSource& s = a.Source();
    s.Loop = true;
    s.Volume = 0.8f;
    s.Play();
    // The two one-shots start a frame apart and overlap, which makes three voices with the main
    // clip.
    a.w.RunFor(0.2);
    s.PlayOneShot("blip", 0.5f);
    a.w.Step(Dt);
    s.PlayOneShot("blip", 1.0f);
    EXPECT_EQ(a.out->VoiceCount(), 3u);
    // The search is expected to meet the first one-shot: 0.8 * 0.5 gives 0.4, where the second
    // would give 0.8.
    const auto* shot = a.VoiceOf("blip");
    ASSERT_NE(shot, nullptr);
    EXPECT_FLOAT_EQ(shot->Params.Gain, 0.4f) << "Volume times the one-shot's scale";
    EXPECT_FALSE(shot->Params.Loop) << "one-shots never loop";
    // Long enough for both 0.1 s one-shots to end, including the one that started a frame later.
    a.w.RunFor(0.15);
    EXPECT_NEAR(s.Time(), 0.2 + Dt + 0.15, 1e-3) << "the main clip ran on undisturbed";
    EXPECT_EQ(a.out->VoiceCount(), 1u) << "finished one-shots give their voices back";
    EXPECT_TRUE(s.IsPlaying());

    // The output reuses what the finished voices held; a new voice starts with none of it.
    s.PlayOneShot("blip", 0.25f);
    const auto* again = a.VoiceOf("blip");
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->Params.Gain, 0.2f);
    EXPECT_EQ(again->Offset, 0.0);
    EXPECT_EQ(a.out->VoiceCount(), 2u);
}

TEST(AudioSource, AOneShotAloneCountsAsPlayingAndStopEndsIt) {
    Audio a;
    AudioSource& s = a.Source("");
    s.PlayOneShot("beep");
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_EQ(s.Time(), 0.0f) << "there is no main clip";
    // The clip lasts 0.5 s, so after 0.1 s only Stop can be what ends it.
    a.w.RunFor(0.1);
    s.Stop();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(a.out->VoiceCount(), 0u);
}

TEST(AudioSource, MuteSilencesButKeepsPlaying) {
    Audio a;
    AudioSource& s = a.Source();
    s.Volume = 0.6f;
    s.Play();
    // Set after Play, so the change has to reach a voice that is already playing.
    s.Mute = true;
    a.w.RunFor(0.2);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), 0.2, 1e-3);
    ASSERT_NE(a.VoiceOf("beep"), nullptr);
    EXPECT_EQ(a.VoiceOf("beep")->Params.Gain, 0.0f);
    s.Mute = false;
    a.w.Step(Dt);
    // Unmuting returns to the source's own Volume, not to full gain.
    EXPECT_FLOAT_EQ(a.VoiceOf("beep")->Params.Gain, 0.6f);
    // Of the 0.5 s clip, 0.2 s ran while muted and one more frame after that.
    EXPECT_NEAR(a.SecondsUntilStopped(s), 0.3 - Dt, Dt + 1e-6);
}

TEST(AudioSource, PauseHoldsThePositionUntilUnPause) {
    Audio a;
    AudioSource& s = a.Source();
    s.Play();
    s.PlayOneShot("blip");
    a.w.RunFor(0.05);
    s.Pause();
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.IsPaused());
    // The wait is longer than either clip, so both would have ended if the pause did not hold
    // them.
    a.w.RunFor(1.0);
    EXPECT_NEAR(s.Time(), 0.05, 1e-3);
    EXPECT_EQ(a.out->VoiceCount(), 2u) << "the paused one-shot is kept";
    s.UnPause();
    EXPECT_TRUE(s.IsPlaying());
    // 0.05 s had been played before the pause, which leaves 0.45.
    EXPECT_NEAR(a.SecondsUntilStopped(s), 0.45, Dt + 1e-6);
}

TEST(AudioSource, MissingClipWarnsOnceAndDoesNothing) {
    Audio a;
    AudioSource& s = a.Source("nope");
    s.Play();
    s.Play();
    s.PlayOneShot("nope");
    a.w.Step(Dt);
    EXPECT_FALSE(s.IsPlaying());
    // Three failed requests for the same name, one of them a one-shot, share a single warning.
    EXPECT_EQ(a.w.Log().Count("AUDIO: no clip 'nope'"), 1u);
    EXPECT_EQ(a.out->VoiceCount(), 0u);
    s.Clip = "beep";
    s.Play();
    EXPECT_TRUE(s.IsPlaying()) << "a good clip plays afterwards";
}

TEST(AudioSource, AnUnreadableClipIsReportedOnce) {
    Audio a;
    // This file exists but cannot be decoded, which is reported with a different message from a
    // missing clip.
    a.w.Content().Write("sounds/broken.wav", "RIFF nonsense");
    AudioSource& s = a.Source("broken");
    s.Play();
    s.Play();
    EXPECT_FALSE(s.IsPlaying());
    std::size_t reports = 0;
    // Only the start of the text is compared, so whatever follows the clip name does not matter.
    for (const auto& e : a.w.Log().Entries())
        if (e.Text.rfind("AUDIO: cannot read clip 'broken'", 0) == 0) ++reports;
    EXPECT_EQ(reports, 1u);
}

TEST(AudioSource, ChangingTheClipStopsTheOldOneAndPlayStartsTheNew) {
    Audio a;
    AudioSource& s = a.Source();
    s.Loop = true;
    s.Play();
    a.w.RunFor(0.2);
    s.Clip = "blip";
    // The old clip is looping, so it would still be playing here had the change of clip not
    // stopped it.
    a.w.Step(Dt);
    EXPECT_FALSE(s.IsPlaying());
    s.Loop = false;
    s.Play();
    EXPECT_NEAR(a.SecondsUntilStopped(s) + Dt, 0.1, Dt + 1e-6);
}

TEST(AudioSource, PlayOnAwakeFollowsTheObjectsActivation) {
    Audio a;
    // Radio leaves PlayOnAwake out and must play, so the default is on. Quiet turns it off
    // explicitly.
    a.w.WriteScene("Room", R"({"objects": [
        {"name": "Camera", "position": [0, 1, -4], "components": [{"type": "AudioListener"}]},
        {"name": "Radio", "components": [{"type": "AudioSource", "Clip": "beep", "Loop": true, "Volume": 0.5}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "Clip": "beep", "PlayOnAwake": false}]}]})");
    ASSERT_TRUE(a.w.Scenes().LoadScene("Room"));
    auto* radio = a.w.World().Find("Radio")->GetComponent<AudioSource>();
    EXPECT_TRUE(radio->IsPlaying());
    EXPECT_FALSE(a.w.World().Find("Quiet")->GetComponent<AudioSource>()->IsPlaying());
    a.w.RunFor(0.3);
    GameObject& go = radio->gameObject();
    go.SetActive(false);
    EXPECT_FALSE(radio->IsPlaying());
    EXPECT_EQ(a.out->VoiceCount(), 0u) << "a disabled source holds no voice";
    // Play on a disabled source is refused with a log entry and leaves it silent.
    radio->Play();
    EXPECT_FALSE(radio->IsPlaying());
    EXPECT_TRUE(a.w.Log().Contains("AUDIO: cannot play on the disabled source of 'Radio'"));
    // The radio had reached 0.3 s before it was disabled. Enabling it starts a new play instead of
    // resuming there.
    go.SetActive(true);
    EXPECT_TRUE(radio->IsPlaying());
    EXPECT_EQ(radio->Time(), 0.0f) << "enabling plays from the start";
}

TEST(AudioSource, DestroyingTheObjectReleasesItsVoices) {
    Audio a;
    AudioSource& s = a.Source();
    s.Play();
    s.PlayOneShot("blip");
    EXPECT_EQ(a.out->VoiceCount(), 2u);
    a.w.World().Destroy(&s.gameObject());
    // The voices are checked after a step, once the destruction has been carried out. The source
    // reference must not be used from here on.
    a.w.Step(Dt);
    EXPECT_EQ(a.out->VoiceCount(), 0u);
}

TEST(AudioSource, SpatialBlendPlacesTheSoundBetweenListenerAndObject) {
    struct Case {
        float Blend;
        // A relative voice is positioned from the listener, so the origin means right at the ears.
        // Other voices use world positions.
        bool Relative;
        glm::vec3 Position;
    };
    // Listener at (0, 0, -10), object at (4, 0, 10).
    const Case cases[] = {
        {0.0f, true, {0, 0, 0}},
        {1.0f, false, {4, 0, 10}},
        {0.5f, false, {2, 0, 0}},
        {7.0f, false, {4, 0, 10}}, // clamped to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("blend " + std::to_string(c.Blend));
        Audio a;
        a.w.Create("Ears").AddComponent<AudioListener>().transform().SetPosition({0, 0, -10});
        AudioSource& s = a.Source();
        s.transform().SetPosition({4, 0, 10});
        s.SpatialBlend = c.Blend;
        s.MinDistance = 2.0f;
        s.MaxDistance = 30.0f;
        s.Loop = true;
        s.Play();
        a.w.Step(Dt);
        const auto* v = a.VoiceOf("beep");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Params.Relative, c.Relative);
        EXPECT_NEAR(glm::distance(v->Params.Position, c.Position), 0.0f, 1e-4f);
        // The distances reach the voice unchanged, whatever the blend.
        EXPECT_EQ(v->Params.MinDistance, 2.0f);
        EXPECT_EQ(v->Params.MaxDistance, 30.0f);
    }
}

TEST(AudioSource, A3DSourceFollowsItsObjectAndTheListenerItsCamera) {
    Audio a;
    GameObject& cam = a.w.Create("Main Camera");
    cam.AddComponent<AudioListener>();
    cam.transform().SetPosition({1, 2, 3});
    cam.transform().SetEulerAngles({0, 90, 0});
    AudioSource& s = a.Source();
    s.SpatialBlend = 1.0f;
    s.Loop = true;
    s.Play();
    a.w.Step(Dt);
    // Moved while the voice is already playing, so the next step has to pass on the new position,
    // not just the starting one.
    s.transform().SetPosition({5, 0, -2});
    a.w.Step(Dt);
    EXPECT_NEAR(glm::distance(a.VoiceOf("beep")->Params.Position, glm::vec3(5, 0, -2)), 0.0f, 1e-5f);
    const ListenerPose& ear = a.out->Listener();
    EXPECT_NEAR(glm::distance(ear.Position, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(ear.Forward, glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "yaw 90 faces +X";
    EXPECT_NEAR(glm::distance(ear.Up, glm::vec3(0, 1, 0)), 0.0f, 1e-5f);
}

TEST(AudioListener, MasterVolumeIsClampedAndReachesTheOutput) {
    Audio a;
    a.w.Create("Ears").AddComponent<AudioListener>();
    // Values outside 0 to 1 are clamped both in what Volume returns and in the backend's gain.
    for (auto [set, expected] : {std::pair{0.3f, 0.3f}, {2.0f, 1.0f}, {-1.0f, 0.0f}}) {
        AudioListener::SetVolume(set);
        a.w.Step(Dt);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), expected);
        EXPECT_FLOAT_EQ(a.out->MasterGain(), expected);
    }
    // The master volume is static and would otherwise stay at 0 for later tests.
    AudioListener::SetVolume(1.0f);
}

TEST(AudioListener, ASecondEnabledListenerIsReportedOnceAndTheFirstIsHeard) {
    Audio a;
    a.w.Create("First").AddComponent<AudioListener>().transform().SetPosition({1, 0, 0});
    auto& second = a.w.Create("Second").AddComponent<AudioListener>();
    second.transform().SetPosition({2, 0, 0});
    // Both listeners stay enabled for three frames, yet the message may appear only once.
    a.w.RunFrames(3);
    EXPECT_EQ(a.w.Log().Count("AUDIO: 2 audio listeners are enabled; only 'First' is heard"), 1u);
    EXPECT_EQ(a.out->Listener().Position.x, 1.0f);
    // With the first listener inactive, the second takes over at the next step.
    a.w.World().Find("First")->SetActive(false);
    a.w.Step(Dt);
    EXPECT_EQ(a.out->Listener().Position.x, 2.0f);
}

} // namespace

TEST(AudioSource, TheMixerGroupVolumeScalesItsSourcesOnly) {
    Audio a;
    AudioSystem& mixer = a.w.Engine().System<AudioSystem>();
    AudioSource& music = a.Source("beep", "Music");
    music.Group = AudioGroup::Music;
    music.Loop = true;
    music.Volume = 0.5f;
    // No group is set here, yet the Effects volume acts on this source below, so that is the
    // default group.
    AudioSource& effect = a.Source("blip", "Effect");
    effect.Loop = true;
    music.Play();
    effect.Play();
    a.w.Step(Dt);
    // The music's gain becomes 0.5 * 0.4 = 0.2, while the request of 2.0 for the effects is held
    // at 1.
    mixer.SetGroupVolume(AudioGroup::Music, 0.4f);
    mixer.SetGroupVolume(AudioGroup::Effects, 2.0f); // clamped
    a.w.Step(Dt);
    EXPECT_FLOAT_EQ(a.VoiceOf("beep")->Params.Gain, 0.2f) << "a playing source takes the change";
    EXPECT_FLOAT_EQ(a.VoiceOf("blip")->Params.Gain, 1.0f);
    mixer.SetGroupVolume(AudioGroup::Effects, 0.0f);
    // Stopping the music leaves the one-shot as the only "beep" voice, so the lookup below cannot
    // return the wrong one.
    music.Stop();
    effect.PlayOneShot("beep", 0.5f);
    ASSERT_NE(a.VoiceOf("beep"), nullptr);
    EXPECT_EQ(a.VoiceOf("beep")->Params.Gain, 0.0f) << "a one-shot starts at its group's volume";
    // The looping effect was already playing, so it takes the new group volume at this step.
    a.w.Step(Dt);
    EXPECT_EQ(a.VoiceOf("blip")->Params.Gain, 0.0f);
    // Changing one group leaves the stored volume of the other alone.
    EXPECT_FLOAT_EQ(mixer.GroupVolume(AudioGroup::Music), 0.4f);
}
