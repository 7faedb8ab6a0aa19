// Delayed and volume-driven scene events: when a delayed list fires with and without time
// scale and a countdown label, what a look-at volume turns and a carrying volume carries.

#include "support/TestWorld.hpp"

#include "core/DelayedEvents.hpp"
#include "core/VolumeEvents.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

using namespace platform;

namespace {

// One countdown. Delay is measured on the clock that counts it, FiredByRealSeconds in unscaled
// frame time, so a scaled row expects Delay / TimeScale: 0.5 / 0.5 gives 1.0 s.
struct DelayCase {
    const char* Name;
    bool Label;
    bool IgnoreTimeScale;
    float TimeScale;
    float Delay;
    double FiredByRealSeconds; // < 0: not fired within 3 s
};

class Delayed : public ::testing::TestWithParam<DelayCase> {};

TEST_P(Delayed, FiresItsListOnTheClockItCountsOn) {
    const DelayCase& c = GetParam();
    testing_support::TestWorld w;
    auto& delay = w.Create("Delay").AddComponent<DelayTriggerEvent>();
    Text* label = nullptr;
    if (c.Label) {
        label = &w.Create("Seconds").AddComponent<Text>();
        // Hidden at first, so that finding it active later proves the countdown showed it.
        label->gameObject().SetActive(false);
        delay.TimerText = label;
    }
    delay.IgnoreTimeScale = c.IgnoreTimeScale;
    w.Time().SetTimeScale(c.TimeScale);
    double firedAt = -1.0, elapsed = 0.0;
    bool labelShown = false;
    // The listener reads elapsed before the loop adds the current frame, so a list fired in the
    // 60th step records 59/60 s. The tolerance of 2.5 frames below covers this.
    delay.Events.AddListener([&] { firedAt = elapsed; });
    delay.TriggerEvent(c.Delay);
    // 180 frames of 1/60 s make the 3 s limit. If the list fires inside TriggerEvent itself,
    // firedAt is already 0 and the loop does not run.
    for (int frame = 0; frame < 180 && firedAt < 0.0; ++frame) {
        w.Step();
        elapsed += 1.0 / 60.0;
        // Collected over the frames because the label is hidden again on firing, so a look after
        // the loop would miss that it had been shown.
        if (label) labelShown |= label->gameObject().ActiveSelf();
    }
    if (c.FiredByRealSeconds < 0.0) {
        EXPECT_LT(firedAt, 0.0) << "a paused countdown never ends";
        return;
    }
    ASSERT_GE(firedAt, 0.0);
    EXPECT_NEAR(firedAt, c.FiredByRealSeconds, 2.5 / 60.0);
    if (label) {
        EXPECT_EQ(labelShown, c.Delay > 0.0f) << "a zero wait fires at once without the label";
        EXPECT_FALSE(label->gameObject().ActiveSelf()) << "the label goes when the list fires";
    }
}

// The rows pair up to separate the clocks. At half speed, a real-time wait of 1.0 must take 1.0 s,
// where a scaled one would take 2.0 s. The row with a label and IgnoreTimeScale waits 0.5 and
// still expects 0.5 / 0.5 = 1.0 s, because a labelled countdown stays on scaled time.
INSTANTIATE_TEST_SUITE_P(
    Clocks, Delayed,
    ::testing::Values(DelayCase{"Scaled", false, false, 1.0f, 1.0f, 1.0},
                      DelayCase{"HalfSpeed", false, false, 0.5f, 0.5f, 1.0},
                      DelayCase{"RealTimeIgnoresTheScale", false, true, 0.5f, 1.0f, 1.0},
                      DelayCase{"RealTimeWhilePaused", false, true, 0.0f, 0.5f, 0.5},
                      DelayCase{"PausedNeverFires", false, false, 0.0f, 0.5f, -1.0},
                      DelayCase{"LabelCountsDown", true, false, 1.0f, 1.0f, 1.0},
                      DelayCase{"LabelIsScaledEvenIgnoringTheScale", true, true, 0.5f, 0.5f, 1.0},
                      DelayCase{"LabelAtZeroFiresAtOnce", true, false, 1.0f, 0.0f, 1.0 / 60.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DelayTriggerEvent, TheLabelShowsTheWholeSecondsLeft) {
    testing_support::TestWorld w;
    auto& delay = w.Create("Delay").AddComponent<DelayTriggerEvent>();
    auto& label = w.Create("Seconds").AddComponent<Text>();
    delay.TimerText = &label;
    delay.TriggerEvent(3.0f);
    w.RunFor(0.6);
    EXPECT_EQ(label.Content, "2"); // 2.4 s left
    // After 1.6 s in all, 1.4 s are left and the label reads 1: the fraction is dropped, not
    // rounded up.
    w.RunFor(1.0);
    EXPECT_EQ(label.Content, "1");
}

TEST(EventTriggersDelay, FiresItsDelayAfterEachEnablingAndNotOnceSwitchedOff) {
    testing_support::TestWorld w;
    GameObject& o = w.Create("Later");
    // Switched off before the component is added, so the first enabling is the explicit one below,
    // when the delay and the listener are already in place.
    o.SetActive(false);
    auto& later = o.AddComponent<EventTriggersDelay>();
    later.EnableDelay = 1.0f;
    int fired = 0;
    later.OnEnableEvent.AddListener([&] { ++fired; });
    o.SetActive(true);
    w.RunFor(0.5);
    o.SetActive(false); // its object's routines stop with it
    o.SetActive(true);
    // Now 1.2 s have passed since the first enabling but just 0.7 s since the second. A first wait
    // that had survived the switch-off would have fired by now.
    w.RunFor(0.7);
    EXPECT_EQ(fired, 0) << "the second wait started afresh";
    // Brings the second wait to 1.05 s, just past its delay of 1.0 s.
    w.RunFor(0.35);
    EXPECT_EQ(fired, 1);
    w.RunFor(2.0);
    EXPECT_EQ(fired, 1) << "once per enabling";
}

TEST(ButtonInvoker, PressesTheButtonInCode) {
    testing_support::TestWorld w;
    auto& button = w.Create("Button").AddComponent<Button>();
    auto& invoker = w.Create("Invoker").AddComponent<ButtonInvoker>();
    int clicks = 0;
    button.OnClick.AddListener([&] { ++clicks; });
    invoker.OnClickInvokeButtton();
    EXPECT_EQ(clicks, 0) << "no button yet";
    invoker.Button = &button;
    invoker.OnClickInvokeButtton();
    EXPECT_EQ(clicks, 1);
}

TEST(LookAtTrigger, TurnsItsLookersAboutTheVerticalTowardsWhoComesIn) {
    testing_support::TestWorld w;
    auto& volume = w.Create("Volume").AddComponent<LookAtTrigger>();
    Transform& grandpa = w.Create("Grandpa").transform();
    grandpa.SetPosition({5, 0, 5});
    volume.Looker.emplace_back(&grandpa);
    int entered = 0;
    volume.OnTriggerEnterEvent.AddListener([&] { ++entered; });
    Collider& stranger = w.Create("Cat").AddComponent<BoxCollider>();
    stranger.transform().SetPosition({-3, 2, 0});
    w.Step(); // a frame's time, as when physics reports the visitor
    // The handler is called directly, so the test does not depend on physics finding an overlap.
    // This visitor has no tag set and must neither fire the event nor count as someone to look at.
    volume.OnTriggerEnter(stranger);
    EXPECT_EQ(entered, 0) << "no listed tag";

    GameObject& mother = w.Create("Mother");
    mother.SetTag("Player");
    Collider& body = mother.AddComponent<BoxCollider>();
    mother.transform().SetPosition({3, 2.5f, 0}); // east of the volume, and above it
    volume.OnTriggerEnter(body);
    EXPECT_EQ(entered, 1);
    // The direction runs from the volume to the visitor, not from the looker. From the origin to
    // (3, 2.5, 0) with the height dropped it is (1, 0, 0); from Grandpa at (5, 0, 5) it would have
    // been (-2, 0, -5).
    const glm::vec3 forward = grandpa.Forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f) << "faces east";
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "without tilting up towards her";
}

TEST(MakeChildEvent, CarriesWhoComesInUntilTheyLeaveKeepingWhereTheyAre) {
    testing_support::TestWorld w;
    GameObject& lift = w.Create("Lift");
    lift.transform().SetPosition({0, 1, 0});
    auto& carry = lift.AddComponent<MakeChildEvent>();
    GameObject& mother = w.Create("Mother");
    mother.SetTag("Player");
    Collider& body = mother.AddComponent<BoxCollider>();
    mother.transform().SetPosition({1, 2, 3});
    // Attaching must keep the world position: under a lift at (0, 1, 0) the visitor's local
    // position becomes (1, 1, 3).
    carry.OnTriggerEnter(body);
    EXPECT_EQ(mother.transform().Parent(), &lift.transform());
    EXPECT_EQ(mother.transform().Position(), glm::vec3(1, 2, 3));
    // The lift rises by 2, from 1 to 3, so the carried visitor's height goes from 2 to 4 while x
    // and z stay.
    lift.transform().SetPosition({0, 3, 0});
    EXPECT_EQ(mother.transform().Position(), glm::vec3(1, 4, 3)) << "she rides along";
    // Leaving detaches to no parent at all, again in place: she stays at height 4 and does not
    // fall back to the height she entered at.
    carry.OnTriggerExit(body);
    EXPECT_EQ(mother.transform().Parent(), nullptr);
    EXPECT_EQ(mother.transform().Position(), glm::vec3(1, 4, 3));
}

} // namespace
