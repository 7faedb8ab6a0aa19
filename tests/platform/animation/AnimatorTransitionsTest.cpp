/*
 * Checks how an Animator moves between states: by conditions, triggers and exit times, by
 * CrossFade and Play calls, and in which order state behaviours are called on the way. The
 * fixtures write a controller as JSON and build a figure with it; the tests then set parameters or
 * request a state, step the world and look at the current and next state. Requests and parameter
 * changes show only after a step. The behaviours write to a static call log shared between tests,
 * so it has to be drained before a recording starts.
 */
#include "platform/animation/AnimationTestSupport.hpp"

namespace animation_test {
namespace {

using namespace platform;

class AnimatorTransitionsTest : public AnimatorTest {
  protected:
    void SetUp() override {
        WriteAsset("Long", HipsTurnClip(2.0f, true));
        WriteAsset("Short", HipsTurnClip(1.0f, true));
        WriteAsset("Once", HipsTurnClip(0.5f, false));
        // The transitions here have zero duration, so they finish in the step that fires them and
        // Current() shows the target at once. Wave is used only on the way out of Walk, and Idle
        // to Land needs both the exit time and Mode equal to 2.
        WriteAsset("Machine", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Speed", "Type": "Float"}, {"Name": "Jump", "Type": "Trigger"},
                           {"Name": "Wave", "Type": "Trigger"}, {"Name": "Mode", "Type": "Int"},
                           {"Name": "Fast", "Type": "Float", "Default": 1}],
            "Layers": [{"Name": "Base", "DefaultState": "Idle", "States": [
                {"Name": "Idle", "Clip": "Short"}, {"Name": "Walk", "Clip": "Long"},
                {"Name": "Jumping", "Clip": "Once"}, {"Name": "Waving", "Clip": "Short"},
                {"Name": "Land", "Clip": "Short"}, {"Name": "Quick", "Clip": "Long", "SpeedParameter": "Fast"}],
              "Transitions": [
                {"From": "Idle", "To": "Walk", "Duration": 0, "Conditions": [{"Parameter": "Speed", "Mode": "Greater", "Threshold": 0.1}]},
                {"From": "Walk", "To": "Idle", "Duration": 0, "Conditions": [{"Parameter": "Speed", "Mode": "Less", "Threshold": 0.1}]},
                {"From": "Any State", "To": "Jumping", "Duration": 0, "Conditions": [{"Parameter": "Jump", "Mode": "If"}]},
                {"From": "Jumping", "To": "Idle", "Duration": 0, "HasExitTime": true, "ExitTime": 1.0},
                {"From": "Walk", "To": "Waving", "Duration": 0, "Conditions": [{"Parameter": "Wave", "Mode": "If"}]},
                {"From": "Idle", "To": "Land", "Duration": 0, "HasExitTime": true, "ExitTime": 0.5,
                 "Conditions": [{"Parameter": "Mode", "Mode": "Equals", "Threshold": 2}]}]}]})");
        animator = &MakeAnimator(LoadController("Machine"));
        // The first step enters the default state, so the tests start with Idle already current.
        w.Step();
    }
    std::string Current() { return animator->GetCurrentAnimatorStateInfo(0).Name(); }
    Animator* animator = nullptr;
};

TEST_F(AnimatorTransitionsTest, Transitions_FollowFloatConditionsBothWays) {
    EXPECT_EQ(Current(), "Idle");
    animator->SetFloat("Speed", 0.5f);
    w.Step();
    EXPECT_EQ(Current(), "Walk");
    animator->SetFloat("Speed", 0.05f);
    w.Step();
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTransitionsTest, Transitions_TriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Jump");
    w.Step();
    EXPECT_EQ(Current(), "Jumping");
    EXPECT_FALSE(animator->GetBool("Jump"));
    w.Step();
    EXPECT_EQ(Current(), "Jumping") << "a consumed trigger does not fire the any-state transition again";
}

TEST_F(AnimatorTransitionsTest, Transitions_TriggerNoTransitionUsesStaysSetUntilOneDoes) {
    animator->SetTrigger("Wave");
    w.RunFrames(5);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(animator->GetBool("Wave"));
    // Idle has no transition on Wave, so the trigger has to wait until Walk is reached. Speed at
    // 1.0 also keeps Walk from returning to Idle.
    animator->SetFloat("Speed", 1.0f);
    w.Step(); // Idle -> Walk
    w.Step(); // Walk -> Waving
    EXPECT_EQ(Current(), "Waving");
    EXPECT_FALSE(animator->GetBool("Wave"));
}

TEST_F(AnimatorTransitionsTest, Transitions_ExitTimeOfANonLoopingStateWaitsForItsEnd) {
    animator->SetTrigger("Jump");
    w.Step();
    ASSERT_EQ(Current(), "Jumping");
    w.RunFor(0.45);
    EXPECT_EQ(Current(), "Jumping");
    // 0.45 s of a 0.5 s clip is 0.9. One frame is worth about 0.033 here, so the tolerance allows
    // for one frame.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.9, 0.04);
    w.RunFor(0.1);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTransitionsTest, Transitions_ExitTimeBelowOneWaitsForThatPointOfTheLoop) {
    w.RunFor(0.6); // Idle loops every second: now at about 0.62
    animator->SetInteger("Mode", 2);
    w.Step();
    EXPECT_EQ(Current(), "Land") << "past the exit time of this loop, the condition alone decides";

    // Mode is still 2, so only the exit time holds Idle back now. Starting at 0.1, one step and
    // 0.3 s lead to about 0.42; another 0.1 s passes 0.5.
    animator->Play("Idle", 0, 0.1f);
    w.Step();
    ASSERT_EQ(Current(), "Idle");
    w.RunFor(0.3); // about 0.42 of the loop
    EXPECT_EQ(Current(), "Idle");
    w.RunFor(0.1);
    EXPECT_EQ(Current(), "Land");
}

// One cross-fade request and the seconds it should take. Duration is in seconds when Fixed is set,
// otherwise a fraction of the length of the state being left.
struct FadeCase {
    const char* Name;
    bool Fixed;
    float Duration;
    float SpeedFactor; // of the state being left
    double ExpectedSeconds;
};

class CrossFadeDuration : public AnimatorTransitionsTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFadeDuration, CrossFade_LastsItsDurationInTheRightUnits) {
    const FadeCase& c = GetParam();
    animator->SetFloat("Fast", c.SpeedFactor);
    animator->Play("Quick"); // 2 s long at speed 1
    w.Step();
    if (c.Fixed)
        animator->CrossFadeInFixedTime("Idle", c.Duration);
    else
        animator->CrossFade("Idle", c.Duration);
    w.Step();
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // The two checks bracket the end of the fade, from three frames before the expected time to a
    // few frames after it.
    w.RunFor(c.ExpectedSeconds - 0.05);
    EXPECT_TRUE(animator->IsInTransition(0));
    w.RunFor(0.1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Idle");
}

// Quick is 2 s long, so a normalised 0.5 takes 0.5 * 2 / 1 = 1 s at speed 1 and 0.5 s at speed 2.
// The last case would take 0.15 s if its 0.3 were treated as normalised at speed 4.
INSTANTIATE_TEST_SUITE_P(Units, CrossFadeDuration,
                         ::testing::Values(FadeCase{"NormalisedByLength", false, 0.5f, 1.0f, 1.0},
                                           FadeCase{"NormalisedBySpeed", false, 0.5f, 2.0f, 0.5},
                                           FadeCase{"FixedSeconds", true, 0.5f, 1.0f, 0.5},
                                           FadeCase{"FixedIgnoresSpeed", true, 0.3f, 4.0f, 0.3}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimatorTransitionsTest, CrossFade_CalledAgainRestartsTheTransition) {
    animator->SetFloat("Speed", 0.5f); // keeps Walk from falling back to Idle
    // Requested before the first step, because a Speed of 0.5 also satisfies the zero-length Idle
    // to Walk transition. The checks below rely on that one not cutting into a running fade.
    animator->CrossFadeInFixedTime("Walk", 1.0f);
    w.RunFor(0.5);
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->CrossFadeInFixedTime("Walk", 1.0f);
    w.RunFor(0.75);
    EXPECT_TRUE(animator->IsInTransition(0)) << "the first fade would have ended by now";
    EXPECT_EQ(Current(), "Idle");
    // Walk is 2 s long and has run 0.75 s since the second call, which gives 0.375. Without the
    // restart it would be 1.25 / 2 = 0.625.
    EXPECT_NEAR(animator->GetNextAnimatorStateInfo(0).NormalizedTime, 0.75 / 2.0, 0.02)
        << "the destination restarted too";
    w.RunFor(0.3);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(Current(), "Walk");
}

TEST_F(AnimatorTransitionsTest, CrossFade_ToAnotherStateLeavesFromTheHeavierOne) {
    animator->CrossFadeInFixedTime("Walk", 1.0f);
    w.RunFor(0.75);
    animator->CrossFadeInFixedTime("Waving", 1.0f);
    w.Step();
    // At 0.75 of the fade Walk outweighs Idle, so it becomes the state being left although its own
    // fade had not finished.
    EXPECT_EQ(Current(), "Walk");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Waving"));

    animator->CrossFadeInFixedTime("Land", 1.0f);
    w.RunFor(0.2); // Land weighs 0.2
    animator->CrossFadeInFixedTime("Idle", 1.0f);
    w.Step();
    // The opposite case: Land has reached only 0.2, so Walk stays the source and Land is dropped.
    EXPECT_EQ(Current(), "Walk");
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTransitionsTest, Play_TakesEffectAtTheNextUpdateAndKnowsLayerQualifiedNames) {
    animator->SetFloat("Speed", 0.5f);
    animator->Play("Walk", -1, 0.25f);
    EXPECT_EQ(Current(), "Idle");
    w.Step();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsName("Base.Walk"));
    EXPECT_FALSE(info.IsName("Other.Walk"));
    EXPECT_FLOAT_EQ(info.Length, 2.0f);
    // The step that applies Play also advances the state: one frame of 1/60 s on a 2 s clip adds
    // 1/120.
    EXPECT_NEAR(info.NormalizedTime, 0.25 + 1.0 / 120.0, 1e-4);

    animator->Play("Nowhere");
    // The repeated request must not log again; the count below expects a single line for both
    // calls.
    animator->Play("Nowhere");
    w.Step();
    EXPECT_EQ(Current(), "Walk");
    EXPECT_EQ(w.Log().Count("ANIMATION: 'Figure': Play: no state 'Nowhere' in any layer"), 1u);
}

// Controller with recording behaviours on two states.
class StateBehaviourOrder : public AnimatorTest {
  protected:
    void SetUp() override {
        // Take empties the log as it returns it, which discards lines left by earlier tests.
        CallLog::Take();
        WriteAsset("Short", HipsTurnClip(1.0f, true));
        WriteAsset("Recorded", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Go", "Type": "Trigger"}, {"Name": "Snap", "Type": "Trigger"}],
            "Layers": [{"Name": "Base", "States": [
                {"Name": "A", "Clip": "Short", "Behaviours": [{"type": "AnimationTest::RecordingBehaviour", "Label": "A"}]},
                {"Name": "B", "Clip": "Short", "Behaviours": [{"type": "AnimationTest::RecordingBehaviour", "Label": "B"}]}],
              "Transitions": [
                {"From": "A", "To": "B", "Duration": 0.04, "Conditions": [{"Parameter": "Go", "Mode": "If"}]},
                {"From": "B", "To": "A", "Duration": 0, "Conditions": [{"Parameter": "Snap", "Mode": "If"}]}]}]})");
        // There is no step here, unlike in the fixture above, so the tests can see the very first
        // frame, with its Enter call.
        animator = &MakeAnimator(LoadController("Recorded"));
    }
    std::vector<std::string> Frame() {
        w.Step();
        return CallLog::Take();
    }
    using Lines = std::vector<std::string>;
    Animator* animator = nullptr;
};

TEST_F(StateBehaviourOrder, StateBehaviours_EnterUpdateMoveExitInTheDocumentedOrder) {
    EXPECT_EQ(Frame(), (Lines{"Enter:A", "Move:A"}));
    EXPECT_EQ(Frame(), (Lines{"Update:A", "Move:A"})) << "the move step comes after the pose, every frame";
    animator->SetTrigger("Go");
    // The fade of 0.04 s counts from zero in this frame. The next two reach 0.017 and 0.033, and
    // the third reaches 0.05 and ends it, which gives the Exit below. B gets a Move but no Update
    // in the frame it enters.
    EXPECT_EQ(Frame(), (Lines{"Enter:B", "Update:A", "Move:A", "Move:B"}))
        << "the destination enters when the transition starts";
    EXPECT_EQ(Frame(), (Lines{"Update:A", "Update:B", "Move:A", "Move:B"}));
    EXPECT_EQ(Frame(), (Lines{"Update:A", "Update:B", "Move:A", "Move:B"}));
    EXPECT_EQ(Frame(), (Lines{"Exit:A", "Update:B", "Move:B"}))
        << "the source exits when the transition ends";
    EXPECT_EQ(Frame(), (Lines{"Update:B", "Move:B"}));
    animator->SetTrigger("Snap");
    EXPECT_EQ(Frame(), (Lines{"Exit:B", "Enter:A", "Move:A"})) << "a zero-length transition exits first";
    animator->Play("B");
    EXPECT_EQ(Frame(), (Lines{"Exit:A", "Enter:B", "Move:B"}));
    animator->ApplyRootMotion = true;
    EXPECT_EQ(Frame(), (Lines{"Update:B", "Move:B"})) << "root motion does not change the callbacks";
}

TEST_F(StateBehaviourOrder, StateBehaviours_EachAnimatorGetsItsOwnInstanceWithItsFields) {
    // Read after the first animator was made but before any step. The expected difference of 4
    // includes that animator's two instances, so behaviours are created by the first update and
    // not when the animator is set up.
    const int before = RecordingBehaviour::Live();
    Animator& other = MakeAnimator(animator->Controller, "Other");
    w.Step();
    EXPECT_EQ(CallLog::Take(), (Lines{"Enter:A", "Move:A", "Enter:A", "Move:A"}));
    EXPECT_EQ(RecordingBehaviour::Live() - before, 4) << "two states times two animators";
    other.SetTrigger("Go");
    w.Step();
    EXPECT_EQ(CallLog::Take(), (Lines{"Update:A", "Move:A", "Enter:B", "Update:A", "Move:A", "Move:B"}));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(other.IsInTransition(0));
}

TEST_F(AnimatorTest, StateBehaviours_DestroyingTheFigureFromACallbackIsSafe) {
    CallLog::Take();
    WriteAsset("Short", HipsTurnClip(1.0f, true));
    WriteAsset("Doomed", R"({"type": "AnimatorController", "Layers": [{"Name": "Base", "States": [
        {"Name": "A", "Clip": "Short", "Behaviours": [{"type": "AnimationTest::RecordingBehaviour",
                                                        "Label": "A", "DestroyOnEnter": true}]}]}]})");
    Animator& a = MakeAnimator(LoadController("Doomed"));
    // The reference a dangles once the callback has destroyed the figure, so after the step only
    // this Ref may be used to ask whether the animator still exists.
    Ref<Animator> ref(&a);
    w.Step();
    EXPECT_FALSE(ref);
    w.RunFrames(3);
    EXPECT_EQ(CallLog::Take(), (std::vector<std::string>{"Enter:A"}));
}

} // namespace
} // namespace animation_test
