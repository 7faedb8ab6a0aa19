/*
 * Checks that events placed on a clip's timeline call the matching operations on a behaviour of
 * the animated object. The fixture writes two clips and a controller, and the receiver logs its
 * calls as text, so a case advances the world and compares that log. Looping, non-looping,
 * disabled and frozen playback are covered.
 */
#include "platform/animation/AnimationTestSupport.hpp"

namespace animation_test {
namespace {

using namespace platform;

class ClipEvents : public AnimatorTest {
  protected:
    void SetUp() override {
        // The events are listed out of time order on purpose: the calls are expected by time, not
        // by position in the file.
        WriteAsset("Steps", HipsTurnClip(1.0f, true, 90.0f, R"([
            {"Time": 0.75, "Name": "Step", "Text": "right"}, {"Time": 0.0, "Name": "Ping"},
            {"Time": 0.25, "Name": "Step", "Text": "left"}, {"Time": 0.5, "Name": "Volume", "Float": 0.5}])"));
        WriteAsset("OnceClip", HipsTurnClip(1.0f, false, 90.0f, R"([{"Time": 0.5, "Name": "Ping"},
            {"Time": 0.6, "Name": "Missing", "Text": "x"}])"));
        // No default state is named, so playback begins in Walk, the first in the list, and the
        // looping clip runs without a `Play` call.
        WriteAsset("Events", R"({"type": "AnimatorController", "Layers": [{"Name": "Base", "States": [
            {"Name": "Walk", "Clip": "Steps"}, {"Name": "Once", "Clip": "OnceClip"}]}]})");
        animator = &MakeAnimator(LoadController("Events"));
        receiver = &animator->gameObject().AddComponent<EventReceiver>();
    }
    Animator* animator = nullptr;
    EventReceiver* receiver = nullptr;
};

// Frames times step must come to 2.4 s in each row, because all rows share one expected list: 144
// / 60, 24 * 0.1 and 8 * 0.3.
struct FrameRate {
    const char* Name;
    double Dt;
    int Frames; // 2.4 s in all
};

class ClipEventsAtFrameRate : public ClipEvents, public ::testing::WithParamInterface<FrameRate> {};

TEST_P(ClipEventsAtFrameRate, ClipEvents_FireOncePerCrossingAcrossLoopWraps) {
    // At 0.3 s a frame, the first frame alone covers Ping at 0 and the left step at 0.25, and the
    // fourth runs from 0.9 to 1.2 across the wrap. Neither may lose or repeat an event.
    w.RunFrames(GetParam().Frames, GetParam().Dt);
    const std::vector<std::string> expected = {"Ping", "Step left", "Volume 0.500000", "Step right", // loop 1
                                               "Ping", "Step left", "Volume 0.500000", "Step right", // loop 2
                                               "Ping", "Step left"}; // 2.0 .. 2.4 s
    EXPECT_EQ(receiver->Calls, expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipEventsAtFrameRate,
                         ::testing::Values(FrameRate{"Sixty", 1.0 / 60.0, 144}, FrameRate{"Ten", 0.1, 24},
                                           FrameRate{"LongFrames", 0.3, 8}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClipEvents, ClipEvents_OfANonLoopingClipFireOnceAndAnUnknownNameWarnsOnce) {
    animator->Play("Once");
    w.Step();
    EXPECT_TRUE(w.Log().ContainsSubstring("operation 'Missing'"))
        << "names are bound with the controller, before any event fires";
    // Three seconds is three times the clip's length, so a clip that wrongly looped would call
    // Ping again.
    w.RunFor(3.0);
    EXPECT_EQ(receiver->Calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(
        w.Log().Count("ANIMATION: 'Figure': no behaviour of the object has an operation 'Missing' for the "
                      "animation event"),
        1u);

    // The explicit layer and start time rewind a state that is already playing. The replay also
    // passes the unknown event at 0.6 again, yet the log must still hold its single entry.
    animator->Play("Once", 0, 0.0f);
    w.RunFor(1.0);
    EXPECT_EQ(receiver->Calls.size(), 2u) << "playing again fires again";
    EXPECT_EQ(w.Log().Entries().size(), 1u);
}

TEST_F(ClipEvents, ClipEvents_StopWhenTheAnimatorIsDisabledOrFrozen) {
    w.RunFor(0.1);
    const std::size_t before = receiver->Calls.size();
    animator->SetEnabled(false);
    w.RunFor(1.0);
    EXPECT_EQ(receiver->Calls.size(), before);
    animator->SetEnabled(true);
    // Speed drops to zero before any step runs with the animator enabled again, so the second wait
    // tests freezing by itself.
    animator->Speed = 0.0f;
    w.RunFor(1.0);
    EXPECT_EQ(receiver->Calls.size(), before);
}

} // namespace
} // namespace animation_test
