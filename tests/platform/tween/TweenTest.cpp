/*
 * Drives tweens through simulated time and checks where they leave the object they animate, when
 * they count as complete and what remains in the preset list. A test builds a preset, hands it to
 * a Tween component by pushing it into Presets or calling Add, advances the world with RunFor,
 * then reads the transform, rect, alpha or completion count. Run times are chosen against delay
 * plus duration, so changing either number in a preset means recomputing the waits that follow it.
 * The last test needs no world and checks the easing curves by themselves.
 */
#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiRect.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace testing_support;

namespace {

// Linear easing makes x easy to predict: it stays 0 during the delay, then equals 10 times the
// seconds since the delay ended. With the default delay of 0.5 the whole play takes 1.5 s.
TweenPreset Slide(const std::string& id, float delay = 0.5f) {
    TweenPreset p;
    p.Type = TweenType::Move;
    p.Id = id;
    p.Delay = delay;
    p.Duration = 1.0f;
    p.Easing = Ease::Linear;
    p.From = {0, 0, 0};
    p.To = {10, 0, 0};
    return p;
}

// GoogleTest builds a new fixture for each test, so no tween or time scale leaks from one test
// into the next. The world must stay the first member: members initialise in declaration order,
// and box and tween are references to things made through it.
class TweenFixture : public ::testing::Test {
  protected:
    TestWorld w;
    GameObject& box = w.Create("Box");
    Tween& tween = box.AddComponent<Tween>();
    float X() const { return box.transform().LocalPosition().x; }
};

} // namespace

TEST_F(TweenFixture, RestartByIdRewindsWaitsItsDelayAgainAndPlays) {
    int completions = 0;
    tween.Presets.push_back(Slide("slide"));
    // The listener goes on the element inside Presets, since a local preset changed after the push
    // would not reach the stored one.
    tween.Presets[0].OnComplete.AddListener([&] { ++completions; });
    w.RunFor(2.0);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_TRUE(tween.IsComplete("slide"));
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(tween.Presets.size(), 1u) << "a finished tween with an id is kept";

    tween.RestartById("slide");
    EXPECT_FLOAT_EQ(X(), 0.0f) << "back at the start at once";
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "waiting its delay again";
    // 0.4 s and 0.6 s make 1.0 s since the restart. Taking off the 0.5 s delay leaves 0.5 s of a 1
    // s linear move from 0 to 10, hence 5.
    w.RunFor(0.6);
    EXPECT_NEAR(X(), 5.0f, 0.01f) << "half way through its second after the delay";

    tween.RestartById("slide"); // mid-play: from the start again, delay included
    EXPECT_FLOAT_EQ(X(), 0.0f);
    w.RunFor(0.4);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    // Since the second restart 0.4 + 1.2 = 1.6 s have passed, just over the 1.5 s a full play
    // needs.
    w.RunFor(1.2);
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(completions, 2) << "the interrupted play never completed";

    // An unknown id is ignored: nothing rewinds, so x keeps its end value.
    tween.RestartById("no such id");
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

TEST_F(TweenFixture, CompleteAllJumpsToTheEndAndDiscardsOnlyTweensWithoutAnId) {
    std::vector<std::string> done;
    tween.Presets.push_back(Slide("kept", 0.0f));
    TweenPreset grow;
    // No Id is set here, which is what makes this tween disposable once it is complete.
    grow.Type = TweenType::Scale;
    grow.From = {1, 1, 1};
    grow.To = {2, 2, 2};
    grow.Duration = 5.0f;
    tween.Presets.push_back(grow);
    TweenPreset later = Slide("later");
    later.AutoPlay = false; // never started: completing all leaves it alone
    tween.Presets.push_back(later);
    // Listeners are attached after the last push_back, by index, so they sit on the stored
    // presets. The order of the names in done then shows the order of completion.
    tween.Presets[0].OnComplete.AddListener([&] { done.push_back("kept"); });
    tween.Presets[1].OnComplete.AddListener([&] { done.push_back("grow"); });
    // A quarter of a second into a 1 s move puts x near 2.5, so both tweens are still under way
    // when CompleteAll is called.
    w.RunFor(0.25);
    ASSERT_GT(X(), 0.0f);
    ASSERT_LT(X(), 10.0f);

    tween.CompleteAll();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_EQ(box.transform().LocalScale(), glm::vec3(2.0f));
    // Completing early still raises OnComplete, once per tween and in list order.
    EXPECT_EQ(done, (std::vector<std::string>{"kept", "grow"}));
    ASSERT_EQ(tween.Presets.size(), 2u) << "the tween without an id is gone";
    EXPECT_EQ(tween.Presets[0].Id, "kept");
    // Both slides end at x = 10, so the position cannot tell whether this one was completed too;
    // its own state has to be asked.
    EXPECT_FALSE(tween.IsComplete("later"));

    w.RunFor(1.0);
    EXPECT_EQ(done.size(), 2u) << "complete tweens stay complete";
    tween.RestartById("kept");
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_TRUE(tween.IsPlaying("kept"));
}

TEST_F(TweenFixture, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    for (const bool unscaled : {false, true}) {
        // Both passes share one component, so the previous tween is killed and its preset removed
        // before the next one is added under the same id.
        tween.KillAll();
        tween.Presets.clear();
        TweenPreset p = Slide("t", 0.2f);
        p.UnscaledTime = unscaled;
        tween.Add(p);
        w.Time().SetTimeScale(0.0f);
        // 1.5 s is more than the 0.2 s delay plus the 1 s move, so the unscaled tween has time to
        // finish. The scaled one gets no time at all and stays at 0.
        w.RunFor(1.5);
        EXPECT_FLOAT_EQ(X(), unscaled ? 10.0f : 0.0f) << (unscaled ? "unscaled" : "scaled");
        // Restored so that the next pass adds its tween under normal time, as the first did.
        w.Time().SetTimeScale(1.0f);
    }
}

TEST_F(TweenFixture, LoopsYoyosAndPunchesEndWhereTheyShould) {
    // A Yoyo tween runs every second play backwards, so the parity of Loops decides the end: two
    // plays go 0, 10, 0 and three go 0, 10, 0, 10. Restart runs each play forwards and therefore
    // ends at 10 for any finite count.
    struct Case {
        const char* Name;
        TweenType Type;
        int Loops;
        LoopType Mode;
        float Mid; // x half way through the first play (linear)
        float End; // x once every play is over
    } cases[] = {
        {"once", TweenType::Move, 1, LoopType::Restart, 5.0f, 10.0f},
        {"yoyo twice ends at the start", TweenType::Move, 2, LoopType::Yoyo, 5.0f, 0.0f},
        {"yoyo three times ends at the end", TweenType::Move, 3, LoopType::Yoyo, 5.0f, 10.0f},
        {"restart loops end at the end", TweenType::Move, 2, LoopType::Restart, 5.0f, 10.0f},
    };
    for (const Case& c : cases) {
        tween.KillAll();
        tween.Presets.clear();
        TweenPreset p = Slide("loop", 0.0f);
        p.Loops = c.Loops;
        p.LoopMode = c.Mode;
        tween.Add(p);
        w.RunFor(0.5);
        EXPECT_NEAR(X(), c.Mid, 0.01f) << c.Name;
        // Together with the 0.5 s above this gives Loops + 0.6 s, enough for plays of 1 s each
        // with some room to spare.
        w.RunFor(static_cast<double>(c.Loops) + 0.1);
        EXPECT_NEAR(X(), c.End, 1e-4f) << c.Name;
        EXPECT_TRUE(tween.IsComplete("loop")) << c.Name;
    }

    // Forever: still running long after, until completed.
    tween.Presets.clear();
    TweenPreset forever = Slide("forever", 0.0f);
    // A Loops value of -1 repeats without end, so IsComplete would not turn true by waiting.
    forever.Loops = -1;
    tween.Add(forever);
    w.RunFor(7.25);
    EXPECT_TRUE(tween.IsPlaying("forever"));
    // After 7.25 s the eighth play is a quarter done: 10 * 0.25 = 2.5. A Yoyo tween would be on
    // its way back and read 7.5, so this also pins Restart as the default mode.
    EXPECT_NEAR(X(), 2.5f, 0.05f);
    tween.CompleteById("forever");
    EXPECT_FLOAT_EQ(X(), 10.0f);

    // A punch shakes about the value it found and settles back on it.
    box.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    TweenPreset punch;
    punch.Type = TweenType::PunchScale;
    punch.Id = "punch";
    punch.Duration = 0.5f;
    punch.Easing = Ease::Linear;
    // For a punch, To is the strength of the swing per axis and not a value to arrive at. The zero
    // on z must leave that axis untouched.
    punch.To = {0.5f, 0.5f, 0.0f};
    punch.Vibrato = 4;
    tween.Add(punch);
    w.RunFor(0.07);
    EXPECT_GT(box.transform().LocalScale().x, 1.6f) << "swinging out";
    EXPECT_FLOAT_EQ(box.transform().LocalScale().z, 1.5f) << "no punch on z";
    // Taking the current scale as the new rest value would let the object grow with each
    // interrupted punch: here it would settle above 1.6 instead of at 1.5.
    tween.RestartById("punch"); // mid-swing: the rest value is still the one it first found
    w.RunFor(0.6);
    // The comparison is exact, so the end of a punch has to put back the stored rest value and not
    // merely decay close to it.
    EXPECT_EQ(box.transform().LocalScale(), glm::vec3(1.5f));
}

TEST_F(TweenFixture, PauseKillAndPlayById) {
    TweenPreset p = Slide("s", 0.0f);
    p.AutoPlay = false;
    tween.Presets.push_back(p);
    w.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "not auto-played";
    tween.PlayById("s");
    w.RunFor(0.5);
    const float paused = X();
    EXPECT_NEAR(paused, 5.0f, 0.1f);
    tween.PauseById("s");
    w.RunFor(0.5);
    EXPECT_FLOAT_EQ(X(), paused);
    // PlayById depends on the state it finds: a paused tween goes on from its current x, while the
    // killed one further down jumps back to its start.
    tween.PlayById("s"); // resumes
    w.RunFor(0.25);
    EXPECT_GT(X(), paused);
    tween.KillById("s"); // stays where it is, no completion
    const float killed = X();
    w.RunFor(1.0);
    EXPECT_FLOAT_EQ(X(), killed);
    EXPECT_FALSE(tween.IsComplete("s"));
    tween.PlayById("s"); // a killed tween starts over
    // No time is run after PlayById, so the start value must be applied by the call itself.
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST(Tween, FadesAGroupOrElseAGraphicAndMovesARectsPosition) {
    TestWorld w;
    GameObject& panel = w.Create("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& panelImage = panel.AddComponent<Image>();
    GameObject& icon = w.Create("Icon", &panel.transform());
    auto& iconImage = icon.AddComponent<Image>();
    auto& rect = icon.AddComponent<UiRect>();
    auto& tween = panel.AddComponent<Tween>();
    TweenPreset fade;
    fade.Type = TweenType::Fade;
    fade.Duration = 0.5f;
    // A fade reads its alpha from the x component alone; y and z play no part.
    fade.From = {1, 0, 0};
    fade.To = {0, 0, 0};
    tween.Add(fade);
    // The same local preset is changed and added again. The first tween must keep its own copy
    // without a target, which makes it act on the panel that owns the component.
    fade.Target = &icon;
    tween.Add(fade);
    // Type is left unset, so this relies on Move being the default.
    TweenPreset move;
    move.Target = &icon;
    move.Duration = 0.5f;
    move.To = {30, -20, 0};
    tween.Add(move);
    w.RunFor(1.0);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);
    EXPECT_FLOAT_EQ(panelImage.Color.a, 1.0f) << "the group takes the fade";
    EXPECT_FLOAT_EQ(iconImage.Color.a, 0.0f);
    EXPECT_EQ(rect.AnchoredPosition, glm::vec2(30, -20));
    EXPECT_EQ(icon.transform().LocalPosition(), glm::vec3(0.0f)) << "a rect moves by its anchored position";
    EXPECT_TRUE(tween.Presets.empty()) << "tweens without ids are discarded once done";
}

TEST(Tween, PresetsLoadFromASceneAndCompleteIntoItsEventList) {
    TestWorld w;
    // The delay of 0.25 and duration of 0.5 put the end at 0.75 s, between the two checks at 0.5 s
    // and 1.0 s. One Yoyo play has no way back, so the rotation ends at To.
    w.WriteScene("Tweens", R"({"objects": [
      {"name": "Probe", "components": [{"type": "Test::Recorder", "Label": "P"}]},
      {"name": "Logo", "components": [{"type": "Tween", "Presets": [
        {"Type": "Rotate", "Id": "spin", "Delay": 0.25, "Duration": 0.5, "Ease": "InOutCubic",
         "From": [0, 0, 0], "To": [0, 0, 90], "LoopType": "Yoyo", "Loops": 1,
         "OnComplete": [{"target": "Probe", "component": "Test::Recorder", "operation": "Fire"}]}
      ]}]}
    ]})");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the error list of a successful load.
    ASSERT_TRUE(w.Scenes().LoadScene("Tweens")) << w.Scenes().LastErrors().front();
    auto fired = [] { return std::count(Journal().begin(), Journal().end(), "P.Fire"); };
    GameObject* logo = w.World().Find("Logo");
    w.RunFor(0.5);
    EXPECT_EQ(fired(), 0);
    w.RunFor(0.5);
    EXPECT_NEAR(logo->transform().LocalEulerAngles().z, 90.0f, 0.01f);
    EXPECT_EQ(fired(), 1);
    EXPECT_EQ(w.Engine().FindSystem<TweenSystem>()->Count(), 1u);

    w.WriteScene("BadTween", R"({"objects": [{"name": "X", "components": [
      {"type": "Tween", "Presets": [{"Type": "Wobble", "Ease": "OutWobble"}]}]}]})");
    EXPECT_FALSE(w.Scenes().LoadScene("BadTween"));
    // One error for the unknown Type and one for the unknown Ease: loading collects the problems
    // of a preset instead of stopping at the first.
    ASSERT_EQ(w.Scenes().LastErrors().size(), 2u);
    EXPECT_NE(w.Scenes().LastErrors()[0].find("Wobble"), std::string::npos);
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndTheFamiliesBendAsNamed) {
    // Walks the enum by number, so a newly added curve is covered without touching the test. It
    // needs values that count up from 0 and EaseNames in the same order.
    for (int i = 0; i < EnumNames<Ease>::Count; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseNames[i];
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << EaseNames[i];
        // Catches a curve whose formula misses 1 and is only corrected at exactly t = 1, which
        // would show as a jump on the last frame.
        EXPECT_NEAR(Evaluate(e, 0.9999f), 1.0f, 0.02f) << EaseNames[i] << " is continuous at its end";
    }
    // Points worked out by hand from the usual formulas, for example OutExpo at 0.5 is 1 - 2^-5 =
    // 0.96875 and InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375.
    const struct {
        Ease E;
        float T, Value;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.E, c.T), c.Value, 1e-5f) << EaseNames[static_cast<int>(c.E)] << " at " << c.T;
    // Back and elastic curves leave the range 0 to 1 on purpose, so Evaluate must not clamp its
    // result.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f) << "back pulls back first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f) << "and overshoots on the way out";
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}
