/*
 * Plays small timelines written as JSON into a test world and checks what PlayableDirector does to
 * the bound objects as time moves on. Stage registers the helper types, loads a timeline through
 * With and adds the director; a test then binds objects by track name and calls Play. Time
 * advances by world frames, or by SetTime followed by a step or Evaluate. RecordingMixer and
 * HookCounter report what reached them. Other tests cover clip weights alone and the errors given
 * for bad timelines and scenes.
 */
#include "support/TestWorld.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/timeline/CameraShotTrack.hpp"
#include "platform/timeline/PlayableDirector.hpp"
#include "platform/timeline/TrackRegistry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Counts its hooks, so a test sees when the activation track switches its object.
class HookCounter : public Behaviour {
  public:
    int Enables = 0;
    int Disables = 0;
    int Pings = 0;
    std::string Last;
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
    void Ping() { ++Pings; }
    void Say(const std::string& text) { Last = text; }
    // Signal clips name their call as text, so an operation must be listed here under the name the
    // JSON uses.
    static void Describe(TypeInfo<HookCounter>& t) {
        t.Operation<&HookCounter::Ping>("Ping");
        t.Operation<&HookCounter::Say>("Say");
    }
};

// A custom track: records the weights it is handed and its stop.
struct RecordedClip {
    std::string Label;
    // Makes "Label" a known field of the clip's JSON; a field that is not described is a load
    // error, as with 'Colour' further down.
    static void Describe(TypeInfo<RecordedClip>& t) { t.Field("Label", &RecordedClip::Label); }
};
// Frames and Bindings grow together, so the same index in both belongs to the same ProcessFrame
// call. With two recorded tracks, one evaluation adds two entries.
struct Recording {
    std::vector<std::vector<float>> Frames;
    std::vector<GameObject*> Bindings;
    int Stops = 0;
};
// The tests never construct a mixer themselves, so it finds its Recording through this pointer. It
// is null while no Stage exists, and just one Stage can record at a time.
Recording* recording = nullptr;
class RecordingMixer : public TrackMixer {
  public:
    void ProcessFrame(const MixFrame& frame) override {
        if (!recording) return;
        // The weights are copied, so they can be compared after the frame is gone.
        recording->Frames.emplace_back(frame.Weights.begin(), frame.Weights.end());
        recording->Bindings.push_back(frame.Binding);
    }
    void OnPlaybackStop(GameObject*) override {
        if (recording) ++recording->Stops;
    }
};

// One world with a host object for the director. The order of the members matters: host is created
// from w, so w must come first.
struct Stage {
    TestWorld w;
    Recording rec;
    GameObject& host = w.Create("Cutscene");
    PlayableDirector* director = nullptr;
    Stage() {
        // Runs again for each Stage, several times within one test where it stands in a loop, so
        // registering a name twice must be harmless.
        TypeRegistry::Global().Register<HookCounter, Behaviour>("Test::HookCounter");
        RegisterTrack<RecordedClip, RecordingMixer>("Test::Recorded");
        recording = &rec;
    }
    // This body runs before the members are destroyed, and rec goes before w. A director stopped
    // while the world is torn down thus finds null and not a dead Recording.
    ~Stage() { recording = nullptr; }
    // Loads `tracks` (a JSON list) as the director's timeline.
    PlayableDirector& With(const std::string& tracks, float duration = 0.0f) {
        static int serial = 0;
        // The serial gives every asset its own name, so a second call cannot get an earlier
        // timeline back.
        const std::string name = "T" + std::to_string(++serial);
        w.Content().Write("assets/" + name + ".json", R"({"type": "TimelineAsset", "Duration": )" +
                                                          std::to_string(duration) + R"(, "Tracks": )" +
                                                          tracks + "}");
        LoadContext ctx;
        director = &host.AddComponent<PlayableDirector>();
        director->Timeline = w.Engine().Assets().Load<TimelineAsset>(name, ctx);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_FALSE(ctx.Failed()) << (ctx.Errors().empty() ? "" : ctx.Errors().front());
        return *director;
    }
};

constexpr double Frame = 1.0 / 60.0;

} // namespace

TEST(TimelineClip, WeightRisesOverEaseInAndFallsOverEaseOut) {
    TimelineClip clip;
    clip.Start = 1.0f;
    clip.Duration = 4.0f;
    clip.EaseIn = 1.0f;
    clip.EaseOut = 2.0f;
    // The clip spans 1 to 5: it rises until 2, holds until 3 and falls until 5. At 4.5 half a
    // second of the two-second fall is left, 0.5 / 2 = 0.25.
    const struct {
        double Time;
        float Weight;
    } cases[] = {{0.5, 0.0f}, {1.0, 0.0f},  {1.5, 0.5f}, {2.0, 1.0f}, {2.9, 1.0f},
                 {4.0, 0.5f}, {4.5, 0.25f}, {5.0, 0.0f}, {6.0, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(clip.Weight(c.Time), c.Weight, 1e-5f) << "at " << c.Time;
    // Ramps that overlap: the lower one counts.
    TimelineClip shortClip;
    shortClip.Duration = 1.0f;
    shortClip.EaseIn = 1.0f;
    shortClip.EaseOut = 0.5f;
    // The rise has reached 0.75 and the fall (1 - 0.75) / 0.5 = 0.5, so the weight is 0.5;
    // multiplying the two would give 0.375.
    EXPECT_NEAR(shortClip.Weight(0.75), 0.5f, 1e-5f);
}

TEST(PlayableDirector, HandsACustomMixerEveryClipsWeightEachFrameAndItsStop) {
    Stage s;
    PlayableDirector& d = s.With(R"([{"Name": "Rec", "Type": "Test::Recorded", "Clips": [
        {"Start": 0, "Duration": 1, "EaseOut": 0.5, "Label": "a"},
        {"Start": 0.5, "Duration": 1, "EaseIn": 0.5, "Label": "b"}]}])");
    GameObject& target = s.w.Create("Target");
    d.SetGenericBinding("Rec", &target);
    EXPECT_DOUBLE_EQ(d.Duration(), 1.5) << "the end of the last clip";
    d.Play();
    ASSERT_EQ(s.rec.Frames.size(), 1u) << "Play evaluates the start at once";
    // At time 0 the first clip counts in full. The second has not begun but still has its place in
    // the list, with weight 0.
    EXPECT_EQ(s.rec.Frames[0], (std::vector<float>{1.0f, 0.0f}));
    EXPECT_EQ(s.rec.Bindings[0], &target);
    // Three steps of 0.25 s after the evaluation in Play make four frames. At 0.75 the first clip
    // has (1 - 0.75) / 0.5 = 0.5 left and the second has risen to (0.75 - 0.5) / 0.5 = 0.5.
    s.w.RunFor(0.75, 0.25);
    ASSERT_EQ(s.rec.Frames.size(), 4u);
    EXPECT_NEAR(s.rec.Frames[3][0], 0.5f, 1e-4f);
    EXPECT_NEAR(s.rec.Frames[3][1], 0.5f, 1e-4f);
    EXPECT_EQ(s.rec.Stops, 0);
    // Four more steps would reach 1.75, past the end at 1.5, so the director stops on the way and
    // its time goes back to 0.
    s.w.RunFor(1.0, 0.25);
    EXPECT_EQ(d.State(), PlayState::Stopped);
    EXPECT_EQ(s.rec.Stops, 1) << "stopped once, at the end";
    EXPECT_DOUBLE_EQ(d.Time(), 0.0);
}

TEST(PlayableDirector, ActivationTrackShowsItsObjectDuringTheClipAndHidesItAtTheEnd) {
    Stage s;
    GameObject& events = s.w.Create("Events");
    auto& hooks = events.AddComponent<HookCounter>();
    events.SetActive(false);
    // The timeline lasts 2 s while the clip ends at 1.5, so the object can be seen hidden again
    // before the director stops.
    PlayableDirector& d = s.With(R"([{"Name": "Events", "Type": "Activation",
        "Settings": {"PostPlayback": "Inactive"}, "Clips": [{"Start": 0.5, "Duration": 1}]}])",
                                 2.0f);
    d.SetGenericBinding("Events", &events);
    // Adding the component and switching the object off may already have run the hooks, so
    // counting starts afresh here.
    hooks.Enables = hooks.Disables = 0;
    d.Play();
    EXPECT_FALSE(events.ActiveSelf()) << "before its clip";
    // The three runs reach about 0.6, 1.6 and 2.6 s: inside the clip, between its end and the
    // timeline's end, and past both.
    s.w.RunFor(0.6);
    EXPECT_TRUE(events.ActiveSelf());
    EXPECT_EQ(hooks.Enables, 1);
    s.w.RunFor(1.0);
    EXPECT_FALSE(events.ActiveSelf()) << "after its clip";
    EXPECT_EQ(hooks.Disables, 1);
    s.w.RunFor(1.0);
    EXPECT_EQ(d.State(), PlayState::Stopped);
    EXPECT_FALSE(events.ActiveSelf());
    // PostPlayback asks for inactive, but the object already is, so the stop must not switch it a
    // second time.
    EXPECT_EQ(hooks.Disables, 1) << "its end hooks ran once";
}

TEST(PlayableDirector, PostPlaybackDecidesTheObjectAtTheStop) {
    // Revert goes back to the state before Play, hence its two cases. LeaveAsIs keeps what the
    // clip last set, so an object that started hidden stays shown.
    const struct {
        const char* Post;
        bool StartsActive;
        bool After;
    } cases[] = {{"Active", false, true},
                 {"Inactive", true, false},
                 {"Revert", false, false},
                 {"Revert", true, true},
                 {"LeaveAsIs", false, true}};
    for (const auto& c : cases) {
        Stage s;
        GameObject& target = s.w.Create("Target");
        target.SetActive(c.StartsActive);
        PlayableDirector& d =
            s.With(std::string(R"([{"Name": "A", "Type": "Activation", "Settings": {"PostPlayback": ")") +
                   c.Post + R"("}, "Clips": [{"Start": 0, "Duration": 1}]}])");
        d.SetGenericBinding("A", &target);
        d.Play();
        s.w.RunFor(0.5);
        ASSERT_TRUE(target.ActiveSelf());
        // Stopping in mid-clip matters: the object is shown at that moment, so After depends on
        // PostPlayback and not on the clip having ended.
        d.Stop();
        EXPECT_EQ(target.ActiveSelf(), c.After) << c.Post << " from " << c.StartsActive;
    }
}

TEST(PlayableDirector, BindingsAreReadAndReplacedByTrackName) {
    Stage s;
    GameObject& first = s.w.Create("First");
    GameObject& second = s.w.Create("Second");
    PlayableDirector& d = s.With(R"([{"Name": "Camera", "Type": "Test::Recorded", "Clips": [{"Duration": 1}]},
        {"Name": "Player", "Type": "Test::Recorded", "Clips": [{"Duration": 1}]}])");
    EXPECT_EQ(d.OutputNames(), (std::vector<std::string>{"Camera", "Player"}));
    // Fills the list directly, without SetGenericBinding, to show that the getter reads the same
    // list.
    d.Bindings.push_back({"Player", Ref<GameObject>(&first)});
    EXPECT_EQ(d.GetGenericBinding("Player"), &first);
    EXPECT_EQ(d.GetGenericBinding("Camera"), nullptr);
    d.SetGenericBinding("Player", &second);
    // Passes a component where the track wants an object; the getter must give the object that
    // owns it.
    d.SetGenericBinding("Camera", second.AddComponent<HookCounter>().As<Component>());
    EXPECT_EQ(d.GetGenericBinding("Player"), &second) << "replaced, not added";
    EXPECT_EQ(d.GetGenericBinding("Camera"), &second) << "a component binds its object";
    d.Play();
    // Play evaluates both tracks once, in timeline order, and hands each mixer its own binding.
    EXPECT_EQ(s.rec.Bindings, (std::vector<GameObject*>{&second, &second}));
    // The director holds a Ref and not a bare pointer, so it can tell that the object is gone.
    s.w.World().DestroyImmediate(&second);
    EXPECT_EQ(d.GetGenericBinding("Player"), nullptr) << "a destroyed binding reads as none";
}

// Normal playing fires a marker when time passes it, however long the step. A SetTime jump over it
// fires it only if it is Retroactive.
TEST(PlayableDirector, ASignalFiresOnceAtItsTimeAndAJumpPassesIt) {
    Stage s;
    GameObject& target = s.w.Create("Target");
    auto& hooks = target.AddComponent<HookCounter>();
    PlayableDirector& d = s.With(R"([{"Name": "Signals", "Type": "Signal", "Clips": [
        {"Start": 0, "Component": "Test::HookCounter", "Operation": "Say", "Args": ["start"]},
        {"Start": 1, "Component": "Test::HookCounter", "Operation": "Ping"},
        {"Start": 2.5, "Component": "Test::HookCounter", "Operation": "Say", "Args": ["late"], "Retroactive": true}]}])",
                                 3.0f);
    d.SetGenericBinding("Signals", &target);
    d.Play();
    EXPECT_EQ(hooks.Last, "start") << "a marker at 0 fires on the first frame";
    s.w.RunFor(0.9);
    EXPECT_EQ(hooks.Pings, 0);
    // One step of 0.1 s, six frames long, carries the time from about 0.9 to the marker at 1 and
    // must still fire it.
    s.w.Step(Frame * 6);
    EXPECT_EQ(hooks.Pings, 1);
    s.w.RunFor(0.5);
    EXPECT_EQ(hooks.Pings, 1) << "once";
    // A jump from 1.5 s to 2.8 s passes the retroactive marker only.
    hooks.Last.clear();
    d.SetTime(2.8);
    // SetTime moves the time; the signal is looked for after the next step.
    s.w.Step();
    EXPECT_EQ(hooks.Last, "late");
    d.Stop();
    // Play after Stop starts from 0 again, so the jump to 1.5 passes the plain marker at 1. Pings
    // keeps its 1 from the first run.
    d.Play();
    d.SetTime(1.5);
    s.w.Step();
    EXPECT_EQ(hooks.Pings, 1) << "a plain marker is skipped by a jump";
}

TEST(PlayableDirector, TheEndNotificationFollowsEveryStopAndATimePastTheEndEndsAtOnce) {
    Stage s;
    GameObject& events = s.w.Create("Events");
    PlayableDirector& d =
        s.With(R"([{"Name": "Events", "Type": "Activation", "Settings": {"PostPlayback": "Inactive"},
        "Clips": [{"Start": 0, "Duration": 12}]}])");
    d.SetGenericBinding("Events", &events);
    int ends = 0;
    // Starts as true, so the false checked later can come only from the listener.
    bool eventsShownAtEnd = true;
    d.Stopped.AddListener([&] {
        ++ends;
        eventsShownAtEnd = events.ActiveSelf();
    });
    d.Play();
    s.w.RunFor(3.0);
    // The skip of a cutscene: a tenth of a second before the end, then it plays out.
    d.SetTime(d.Duration() - 0.1);
    // At 1/60 s a frame, the remaining 0.1 s is six frames: after three the director still plays,
    // after seven it has passed the end.
    s.w.RunFrames(3);
    EXPECT_TRUE(d.IsPlaying());
    EXPECT_TRUE(events.ActiveSelf());
    s.w.RunFrames(4);
    EXPECT_EQ(d.State(), PlayState::Stopped);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(eventsShownAtEnd) << "the notification comes after the tracks' end";
    d.Play();
    // 100 lies far past the end at 12; the next step ends the timeline, with one notification as
    // for a normal end.
    d.SetTime(100.0);
    s.w.Step();
    EXPECT_EQ(d.State(), PlayState::Stopped);
    EXPECT_EQ(ends, 2);
    d.Play();
    d.Stop();
    EXPECT_EQ(ends, 3);
    d.Stop();
    EXPECT_EQ(ends, 3) << "stopping a stopped director is nothing";
}

TEST(PlayableDirector, PauseHoldsTheTimeAndHoldAndLoopKeepPlaying) {
    Stage s;
    PlayableDirector& d =
        s.With(R"([{"Name": "Rec", "Type": "Test::Recorded", "Clips": [{"Duration": 1}]}])");
    d.Play();
    s.w.RunFor(0.5);
    d.Pause();
    const double at = d.Time();
    // The world runs on for a second while the director is paused, and its time must not follow.
    s.w.RunFor(1.0);
    EXPECT_EQ(d.State(), PlayState::Paused);
    EXPECT_DOUBLE_EQ(d.Time(), at);
    d.Play();
    EXPECT_TRUE(d.IsPlaying());
    // About 0.5 s of the one-second timeline remains, so a second more would pass the end. Hold
    // clamps the time to exactly 1 and keeps the director playing.
    d.ExtrapolationMode = DirectorWrapMode::Hold;
    s.w.RunFor(1.0);
    EXPECT_TRUE(d.IsPlaying());
    EXPECT_DOUBLE_EQ(d.Time(), 1.0);
    d.ExtrapolationMode = DirectorWrapMode::Loop;
    // From the held 1.0 another 0.25 s wraps to about 0.25, hence a time below 0.5.
    s.w.RunFor(0.25);
    EXPECT_TRUE(d.IsPlaying());
    EXPECT_LT(d.Time(), 0.5);
    s.host.SetActive(false);
    EXPECT_EQ(d.State(), PlayState::Stopped) << "switching its object off stops it";
}

TEST(PlayableDirector, CameraShotsHandTheBrainTheHeaviestClipsCamera) {
    Stage s;
    GameObject& cam = s.w.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    auto& brain = cam.AddComponent<CameraBrain>();
    // A cut takes no time, so a change of camera needs no blend to finish before it is checked.
    brain.DefaultBlend = {BlendStyle::Cut, 0.0f, {}};
    auto& play = s.w.Create("Play").AddComponent<VirtualCamera>();
    // Outranks both shot cameras, which have priority 0, so these can become active only while the
    // track lifts them.
    play.Priority = 10;
    // The clips name their cameras by paths such as Cameras/Wide, which start below the director's
    // object.
    GameObject& cameras = s.w.Create("Cameras", &s.host.transform());
    auto& wide = s.w.Create("Wide", &cameras.transform()).AddComponent<VirtualCamera>();
    auto& close = s.w.Create("Close", &cameras.transform()).AddComponent<VirtualCamera>();
    wide.Priority = close.Priority = 0;
    PlayableDirector& d = s.With(R"([{"Name": "Camera", "Type": "CameraShot", "Clips": [
        {"Start": 0, "Duration": 1, "Camera": "Cameras/Wide"},
        {"Start": 1, "Duration": 1, "Camera": "Cameras/Close"}]}])");
    d.SetGenericBinding("Camera", &brain);
    d.Play();
    s.w.Step();
    EXPECT_EQ(brain.ActiveVirtualCamera(), &wide);
    s.w.RunFor(1.0);
    EXPECT_EQ(brain.ActiveVirtualCamera(), &close);
    EXPECT_EQ(wide.Priority, 0) << "a shot gone by has its own priority back";
    s.w.RunFor(1.0);
    EXPECT_EQ(d.State(), PlayState::Stopped);
    // With the shots' priorities given back, the camera with priority 10 wins again.
    EXPECT_EQ(brain.ActiveVirtualCamera(), &play);
    EXPECT_EQ(close.Priority, 0);
}

TEST(TimelineAsset, BadTracksAreReportedWithTheirPlace) {
    TestWorld w;
    // Three tracks, each with its own mistake, in one file: loading goes on after the first error
    // and reports the others too. In track B the ramps add up to 1.6 s in a clip of 1 s.
    w.Content().Write("assets/Bad.json", R"({"type": "TimelineAsset", "Tracks": [
        {"Name": "A", "Type": "Nope"},
        {"Name": "B", "Type": "Activation", "Clips": [{"Start": 0, "Duration": 1, "EaseIn": 0.8, "EaseOut": 0.8}]},
        {"Name": "C", "Type": "Signal", "Clips": [{"Start": 1, "Operation": "Ping", "Colour": 3}]}]})");
    // Bindings find their track by name, so two tracks must not share one, even when their types
    // differ.
    w.Content().Write("assets/Twice.json", R"({"type": "TimelineAsset", "Tracks": [
        {"Name": "B", "Type": "Activation"}, {"Name": "B", "Type": "Signal"}]})");
    std::string all;
    for (const char* name : {"Bad", "Twice"}) {
        LoadContext ctx;
        w.Engine().Assets().Load<TimelineAsset>(name, ctx);
        for (const std::string& e : ctx.Errors())
            all += e + "\n";
    }
    EXPECT_NE(all.find("track 'A': unknown track type 'Nope', not one of Activation"), std::string::npos)
        << all;
    EXPECT_NE(all.find("track 'B': clip 0: EaseIn + EaseOut"), std::string::npos) << all;
    EXPECT_NE(all.find("track 'C': clip 0: unknown field 'Colour'"), std::string::npos) << all;
    EXPECT_NE(all.find("two tracks are named 'B'"), std::string::npos) << all;
}

TEST(PlayableDirector, AnimationClipsPoseTheFigureAndCrossFadeByWeight) {
    Stage s;
    // Both clips have a single key, so each is a fixed pose of 40 degrees down or up. The pitch
    // then depends on nothing but the weights.
    s.w.Content().Write("assets/NodDown.json", R"({"type": "AnimationClip", "Length": 1,
        "Curves": [{"Bone": "Head", "Rotations": [{"Time": 0, "Value": [40, 0, 0]}]}]})");
    s.w.Content().Write("assets/NodUp.json", R"({"type": "AnimationClip", "Length": 1,
        "Curves": [{"Bone": "Head", "Rotations": [{"Time": 0, "Value": [-40, 0, 0]}]}]})");
    GameObject& figure = s.w.Create("Figure");
    figure.AddComponent<Animator>(); // no controller: the timeline alone poses it
    Transform& head = s.w.Create("Head", &figure.transform()).transform();
    PlayableDirector& d = s.With(R"([{"Name": "Pose", "Type": "Animation", "Clips": [
        {"Start": 0, "Duration": 1.5, "EaseOut": 1, "Clip": "NodDown"},
        {"Start": 0.5, "Duration": 1.5, "EaseIn": 1, "Clip": "NodUp"}]}])");
    d.SetGenericBinding("Pose", &figure);
    const auto pitch = [&] { return glm::degrees(glm::pitch(head.LocalRotation())); };
    // The clips overlap from 0.5 to 1.5. At 0.25 the first stands alone; at 1.0 both weigh 0.5 and
    // 40 and -40 cancel out; at 1.75 the second stands alone.
    const struct {
        double At;
        float Pitch;
    } cases[] = {{0.25, 40.0f}, {1.0, 0.0f}, {1.75, -40.0f}};
    d.Play();
    for (const auto& c : cases) {
        d.SetTime(c.At);
        // Poses the figure at the new time at once, without running a frame.
        d.Evaluate();
        EXPECT_NEAR(pitch(), c.Pitch, 0.5f) << "at " << c.At << " s";
    }
}

// Whether a signal can be delivered depends on the object bound to its track, so the mistake shows
// when the scene is loaded with its bindings.
TEST(PlayableDirector, ASignalNamingAnOperationItsObjectLacksIsALoadError) {
    TestWorld w;
    // Signal 0 is right, signal 1 names an operation that AudioSource lacks, and signal 2 names a
    // component that the bound object lacks.
    w.Content().Write("assets/Calls.json", R"({"type": "TimelineAsset", "Tracks": [{"Name": "Calls",
        "Type": "Signal", "Clips": [{"Start": 1, "Component": "AudioSource", "Operation": "PlayOneShot",
                                     "Args": ["cry", 1.0]},
                                    {"Start": 2, "Component": "AudioSource", "Operation": "Shout"},
                                    {"Start": 3, "Component": "Camera", "Operation": "Play"}]}]})");
    w.WriteScene("Scene", R"({"objects": [
        {"name": "Baby", "components": [{"type": "AudioSource"}]},
        {"name": "Cutscene", "components": [{"type": "PlayableDirector", "Timeline": "Calls",
            "Bindings": [{"Track": "Calls", "Object": "Baby"}]}]}]})");
    EXPECT_FALSE(w.Scenes().LoadScene("Scene"));
    std::string all;
    for (const std::string& e : w.Scenes().LastErrors())
        all += e + "\n";
    // Signals count from 0, and the right one must not be reported along with its neighbours.
    EXPECT_EQ(all.find("signal 0"), std::string::npos) << all;
    EXPECT_NE(all.find("signal 1 of track 'Calls': "), std::string::npos) << all;
    EXPECT_NE(all.find("Shout"), std::string::npos) << all;
    EXPECT_NE(all.find("signal 2 of track 'Calls': no component Camera on 'Baby'"), std::string::npos) << all;
}
