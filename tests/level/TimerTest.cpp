/*
 * Checks Timer in two ways: its static formatting against a table of times, and whole countdowns
 * driven frame by frame through a small fixture. Countdown builds a hidden panel, a label inside
 * it and a timer wired to both, then counts end events in ends. A test calls StartTimer, lets Run
 * step the world, and compares the recorded texts, the end count and the panel's visibility.
 * StartTimer(true) has to come before Run, as nothing else in the fixture starts the count.
 */
#include "support/TestWorld.hpp"

#include "level/Timer.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

struct FormatCase {
    float Time;
    const char* Shown;
};

class CountdownText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(CountdownText, ShowsTheTimeLeftRaisedToTheNextWholeSecond) {
    EXPECT_EQ(Timer::Format(GetParam().Time), GetParam().Shown);
}

// A time exactly on a second already shows the next one: 10.0 gives 00:11 while 9.99 gives 00:10.
// Minutes are not folded into hours, so 6000 s, shown as 6001 s, reads 100:01.
INSTANTIATE_TEST_SUITE_P(Times, CountdownText,
                         ::testing::Values(FormatCase{10.0f, "00:11"}, FormatCase{9.99f, "00:10"},
                                           FormatCase{59.0f, "01:00"}, FormatCase{58.5f, "00:59"},
                                           FormatCase{0.5f, "00:01"}, FormatCase{-0.01f, "00:00"},
                                           FormatCase{89.99f, "01:30"}, FormatCase{119.5f, "02:00"},
                                           FormatCase{6000.0f, "100:01"}));

// A countdown on a panel: the label's object and its parent show and hide with it.
struct Countdown {
    testing_support::TestWorld w;
    GameObject* panel = nullptr;
    Text* label = nullptr;
    Timer* timer = nullptr;
    int ends = 0;
    std::vector<std::string> shown; // each new text

    explicit Countdown(float total) {
        panel = &w.Create("TimerPanel");
        label = &w.Create("Time", &panel->transform()).AddComponent<Text>();
        // Hidden first, so a visible panel later can only come from StartTimer.
        panel->SetActive(false);
        timer = &w.Create("Timer").AddComponent<Timer>();
        timer->TotalTime = total;
        timer->timeText = label;
        timer->OnTimerEndEvents.AddListener([this] { ++ends; });
    }
    void Run(double seconds) {
        // Sixty steps make one second. Adding 0.5 before the cast rounds to the nearest frame, so
        // 9.9 s is 594 steps even if the product lands just below it.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            w.Step();
            // Stores a text only when it differs from the last one, so a ten-second run leaves
            // about a dozen entries, not hundreds.
            if (shown.empty() || shown.back() != label->Content) shown.push_back(label->Content);
        }
    }
};

TEST(Timer, ATenSecondCountdownReadsTenDownToZeroThenFiresOnceAndHides) {
    Countdown c(10.0f);
    c.timer->StartTimer(true);
    EXPECT_TRUE(c.panel->ActiveSelf());
    EXPECT_TRUE(c.label->gameObject().ActiveSelf());
    c.Run(9.9);
    EXPECT_EQ(c.ends, 0);
    c.Run(0.3);
    EXPECT_EQ(c.ends, 1);
    // Ten down to zero is eleven texts. The size is asserted first because the lookup of the
    // second-last entry below needs it.
    ASSERT_GE(c.shown.size(), 11u);
    EXPECT_EQ(c.shown.front(), "00:10");
    EXPECT_EQ(c.shown[c.shown.size() - 2], "00:01");
    EXPECT_EQ(c.shown.back(), "00:00");
    EXPECT_TRUE(c.w.Log().Contains("Time has run out!"));
    EXPECT_FALSE(c.panel->ActiveSelf());
    EXPECT_FALSE(c.timer->timerIsRunning);
    EXPECT_FLOAT_EQ(c.timer->timeRemaining, 10.0f);
    c.Run(11.0);
    EXPECT_EQ(c.ends, 1) << "a finished countdown stays stopped";
}

TEST(Timer, StoppedBeforeItsEndItFiresNothing) {
    Countdown c(3.0f);
    c.timer->StartTimer(true);
    c.Run(1.0);
    c.timer->StartTimer(false);
    c.Run(5.0);
    EXPECT_EQ(c.ends, 0);
    EXPECT_FALSE(c.panel->ActiveSelf());
}

TEST(Timer, StartingAgainWhileRunningRestartsFromTheTotal) {
    Countdown c(3.0f);
    c.timer->StartTimer(true);
    c.Run(2.0);
    c.timer->StartTimer(true);
    // In total 4.5 s have now run, more than the 3 s total, so no end event here proves the second
    // start reset the count. The 0.7 s that follow bring the new count to 3.2 s.
    c.Run(2.5);
    EXPECT_EQ(c.ends, 0);
    c.Run(0.7);
    EXPECT_EQ(c.ends, 1);
}

TEST(Timer, AZeroCountdownEndsOnTheNextFrameWithoutWritingATime) {
    Countdown c(0.0f);
    c.label->SetText("untouched");
    c.timer->StartTimer(true);
    EXPECT_TRUE(c.panel->ActiveSelf());
    c.w.Step();
    EXPECT_EQ(c.ends, 1);
    EXPECT_EQ(c.label->Content, "untouched");
    EXPECT_FALSE(c.panel->ActiveSelf());
}

TEST(Timer, TheCountdownHoldsAtTimeScaleZero) {
    Countdown c(2.0f);
    c.timer->StartTimer(true);
    c.w.Time().SetTimeScale(0.0f);
    // More than twice the 2 s total passes in frames, yet none of it may count while the scale is
    // zero.
    c.Run(5.0);
    EXPECT_EQ(c.ends, 0);
    c.w.Time().SetTimeScale(1.0f);
    c.Run(2.2);
    EXPECT_EQ(c.ends, 1);
}

} // namespace
