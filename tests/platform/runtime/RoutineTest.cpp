/*
 * Drives coroutine routines through whole frames of a test world and checks when they run, in what
 * order, and when they stop. The behaviours here hold the routines and log what happens: marks
 * with frame numbers, resume counts, and coroutine frames destroyed. A test starts routines on a
 * component, which runs them to their first wait, then advances the world by frames or seconds and
 * compares the logs with hand-derived values. The scheduler's running count shows whether finished
 * or stopped routines were let go. One further test covers how fixed steps follow the scaled
 * clock.
 */
#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include "platform/runtime/Routine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace platform;
using namespace testing_support;

namespace {

// The two vectors run in parallel: entry i of frames is the frame in which mark i was logged, so
// both must be filled through Mark.
struct Host : Behaviour {
    std::vector<std::string> marks;
    std::vector<std::uint64_t> frames;

    void Mark(const std::string& m) {
        marks.push_back(m);
        frames.push_back(Engine::Current().GetTime().FrameCount());
    }
    // "begin" is logged inside the StartRoutine call and "end" after the wait, so a log holding
    // one entry means the routine is still waiting or was stopped.
    Routine Scaled(float s) {
        Mark("begin");
        co_await WaitSeconds(s);
        Mark("end");
    }
    Routine Real(float s) {
        co_await WaitRealSeconds(s);
        Mark("real");
    }
    // The wait comes before the mark, so the frame of the start logs nothing and n marks take n
    // later frames. With n at zero the routine ends at once.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            Mark("frame");
        }
    }
    Routine Inner() {
        Mark("inner begin");
        co_await WaitSeconds(0.5f);
        Mark("inner end");
    }
    // Starting this logs "outer begin" and "inner begin" before StartRoutine returns, because the
    // awaited routine also runs straight to its own first wait.
    Routine Outer() {
        Mark("outer begin");
        co_await Inner();
        Mark("outer after inner");
        co_await NextFrame();
        Mark("outer end");
    }
    // The name is taken by value so that the coroutine frame owns a copy; a reference could dangle
    // by the time the wait ends.
    Routine Named(float s, std::string name) {
        co_await WaitSeconds(s);
        Mark(name);
    }
    // The pointer is read again at later checks, so the bool must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark("until");
    }
};

} // namespace

TEST(Routine, RunsAtOnceToTheFirstWaitThenResumesWhenScaledTimeIsReached) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    h.StartRoutine(h.Scaled(0.5f));
    EXPECT_EQ(h.marks, (std::vector<std::string>{"begin"}));
    // 0.49 s is 29.4 frames at 60 fps, which stops short of frame 30; the two frames after it
    // carry the clock past the wake time.
    w.RunFor(0.49);
    EXPECT_EQ(h.marks.size(), 1u);
    w.RunFrames(2);
    // Asserted rather than expected, because frames[1] is read next and would be out of range if
    // "end" were missing.
    ASSERT_EQ(h.marks.size(), 2u);
    // Started before frame 1; 0.5 s at 60 fps is reached on frame 30.
    EXPECT_EQ(h.frames[1], 30u);
}

TEST(Routine, TimedWaitsEndInTheirFrameInWakeOrderHoweverFarAheadAndAcrossLongFrames) {
    // Short, tied, and far waits (past 16 s the scheduler keeps them apart from the rest).
    const std::vector<std::pair<float, std::string>> waits = {
        {30.0f, "far"},    {0.5f, "a"},   {16.0f, "16"},  {0.5f, "b"},
        {15.99f, "15.99"}, {20.0f, "20"}, {0.01f, "soon"}};
    // "a" and "b" tie at 0.5 s, so their order must be the order they were started in, although
    // "16" and "far" were started around them.
    const std::vector<std::string> order = {"soon", "a", "b", "15.99", "16", "20", "far"};
    {
        TestWorld w;
        auto& h = w.Create("H").AddComponent<Host>();
        for (const auto& [seconds, name] : waits)
            h.StartRoutine(h.Named(seconds, name));
        // Runs a little past the longest wait of 30 s, so that all seven routines have ended.
        w.RunFor(30.1);
        EXPECT_EQ(h.marks, order);
        for (std::size_t i = 0; i < h.marks.size(); ++i) {
            // A mark is traced back to its wait by name, which works because the names in the
            // table are unique.
            const auto wait =
                std::find_if(waits.begin(), waits.end(), [&](auto& x) { return x.second == h.marks[i]; });
            // The wake frame is the wait in frames, rounded up: 0.01 s is 0.6 frames and gives
            // frame 1. 15.99 s is 959.4 frames and gives 960, the same frame as 16 s, so those two
            // also test the order within one frame. The 1e-3 keeps a product a hair above a whole
            // number from counting as one frame more.
            EXPECT_EQ(h.frames[i], static_cast<std::uint64_t>(std::ceil(wait->first * 60.0 - 1e-3)))
                << h.marks[i];
        }
    }
    // A fast-forwarded clock jumps past many waits in one frame (here 25 s) and ends all
    // of them, still in order.
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    for (const auto& [seconds, name] : waits)
        h.StartRoutine(h.Named(seconds, name));
    // A real step of a third of a second at scale 75 advances scaled time by 25 s, past the waits
    // up to 20 s but not the one of 30 s.
    w.Time().SetTimeScale(75.0f);
    w.Step(1.0 / 3.0);
    w.Time().SetTimeScale(1.0f);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"soon", "a", "b", "15.99", "16", "20"}));
    // At normal scale again, 25 + 4.9 = 29.9 s is just short of the last wait, and the 0.2 s that
    // follow reach 30.1 s.
    w.RunFor(4.9);
    EXPECT_EQ(h.marks.size(), 6u);
    w.RunFor(0.2);
    EXPECT_EQ(h.marks.back(), "far");
}

TEST(Routine, TimeScaleZeroHaltsScaledWaitsButNotRealOnes) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    h.StartRoutine(h.Scaled(0.2f));
    h.StartRoutine(h.Real(0.2f));
    w.Time().SetTimeScale(0.0f);
    w.RunFor(1.0);
    // One real second has gone by while scaled time stood still, so the real wait of 0.2 s is over
    // and the scaled one has not moved.
    EXPECT_EQ(h.marks, (std::vector<std::string>{"begin", "real"}));
    w.Time().SetTimeScale(1.0f);
    // The scaled wait still has its full 0.2 s to go, which 0.25 s covers.
    w.RunFor(0.25);
    EXPECT_EQ(h.marks.back(), "end");
}

TEST(Routine, NextFrameResumesOncePerFrameNeverInTheFrameItWasEntered) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    // Puts the start after frame 1, so the first resume belongs to frame 2. Of the five frames
    // that follow, the last two find the routine finished.
    w.Step();
    h.StartRoutine(h.Frames(3));
    w.RunFrames(5);
    EXPECT_EQ(h.frames, (std::vector<std::uint64_t>{2, 3, 4}));
}

TEST(Routine, AwaitingAnotherRoutineRunsItInline) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    h.StartRoutine(h.Outer());
    w.RunFor(1.0);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"outer begin", "inner begin", "inner end",
                                                 "outer after inner", "outer end"}));
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

TEST(Routine, WaitUntilChecksFromTheNextFrame) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    bool flag = false;
    h.StartRoutine(h.Until(&flag));
    w.RunFrames(3);
    EXPECT_TRUE(h.marks.empty());
    flag = true;
    w.Step();
    EXPECT_EQ(h.marks, (std::vector<std::string>{"until"}));
}

TEST(Routine, StopsWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture and get what they
        // act on as arguments.
        void (*act)(TestWorld&, GameObject&, Host&);
        bool finishes;
    };
    const Case cases[] = {
        {"disabled", [](TestWorld&, GameObject&, Host& h) { h.SetEnabled(false); }, true},
        {"deactivated", [](TestWorld&, GameObject& go, Host&) { go.SetActive(false); }, false},
        {"parent deactivated",
         [](TestWorld&, GameObject& go, Host&) { go.transform().Parent()->gameObject().SetActive(false); },
         false},
        {"destroyed", [](TestWorld& w, GameObject& go, Host&) { w.World().Destroy(&go); }, false},
        {"stopped all", [](TestWorld&, GameObject&, Host& h) { h.StopAllRoutines(); }, false},
    };
    for (const Case& c : cases) {
        TestWorld w;
        GameObject& parent = w.Create("P");
        GameObject& go = w.Create("H", &parent.transform());
        auto& h = go.AddComponent<Host>();
        // The "destroyed" case removes the component, after which h dangles; the checks below go
        // through this reference, which then tests false.
        Ref<Host> ref(&h);
        h.StartRoutine(h.Scaled(0.1f));
        c.act(w, go, h);
        w.RunFor(0.5);
        // Two marks mean "begin" and "end". The test of ref must come first, since marks can't be
        // read from a destroyed component.
        const bool finished = ref && ref->marks.size() == 2;
        EXPECT_EQ(finished, c.finishes) << c.name;
        if (!c.finishes) {
            EXPECT_EQ(w.World().Routines().RunningCount(), 0u) << c.name;
        }
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        if (ref && std::string(c.name) == "deactivated") {
            go.SetActive(true);
            w.RunFor(0.5);
            EXPECT_EQ(ref->marks.size(), 1u) << "a stopped routine does not come back";
        }
    }
}

TEST(Routine, StopRoutineStopsOnlyThatOneAndInnerRoutinesGoWithIt) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    RoutineHandle outer = h.StartRoutine(h.Outer());
    h.StartRoutine(h.Frames(2));
    // At this point the outer routine is suspended inside the inner one's 0.5 s wait, so stopping
    // it must also keep "inner end" from being logged.
    h.StopRoutine(outer);
    w.RunFor(1.0);
    EXPECT_EQ(h.marks, (std::vector<std::string>{"outer begin", "inner begin", "frame", "frame"}));
}

TEST(Routine, StartingOnAnInactiveObjectWarnsAndDoesNothing) {
    TestWorld w;
    GameObject& go = w.Create("H");
    auto& h = go.AddComponent<Host>();
    go.SetActive(false);
    // The returned handle tests false, and the empty log further down shows that the body did not
    // even run to its first wait.
    EXPECT_FALSE(h.StartRoutine(h.Scaled(0.1f)));
    EXPECT_TRUE(w.Log().ContainsSubstring("inactive"));
    EXPECT_TRUE(h.marks.empty());
}

TEST(Routine, InvokeCallsOnceAfterTheDelayAndCancelInvokeStopsIt) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Host>();
    int calls = 0;
    h.Invoke([&] { ++calls; }, 0.25f);
    EXPECT_TRUE(h.IsInvoking());
    w.RunFor(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsInvoking());
    h.Invoke([&] { ++calls; }, 0.25f);
    // Given the same delay as the pending invoke, so the two differ in kind alone when
    // CancelInvoke is called.
    h.StartRoutine(h.Scaled(0.25f));
    h.CancelInvoke();
    w.RunFor(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(h.marks.back(), "end") << "CancelInvoke leaves ordinary routines alone";
}

TEST(Time, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    TestWorld w;
    auto& c = w.Create("C").AddComponent<Counter>();
    w.RunFor(1.0);
    // Fifty steps in one scaled second make a fixed step of 0.02 s. The next real second at half
    // scale adds 25, and one at scale zero adds none.
    EXPECT_EQ(c.fixed, 50);
    w.Time().SetTimeScale(0.5f);
    w.RunFor(1.0);
    EXPECT_EQ(c.fixed, 75);
    w.Time().SetTimeScale(0.0f);
    w.RunFor(1.0);
    EXPECT_EQ(c.fixed, 75);
    // Scaled time sums to 1 + 0.5 + 0 = 1.5 s, while the real clock counts all three seconds.
    EXPECT_NEAR(w.Time().TimeSinceStart(), 1.5, 1e-6);
    EXPECT_NEAR(w.Time().RealtimeSinceStartup(), 3.0, 1e-6);
}

namespace {

// Counts the frames that were destroyed: a stopped routine's locals must go exactly once.
struct Guard {
    // Must outlive the coroutine frame that holds the guard, as the destructor writes through it.
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

struct Looper : Behaviour {
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle other;
    // Has no end of its own, so its guard goes only when the routine is stopped or torn down.
    // Counting after the wait makes resumes equal the frames run since the start.
    Routine EveryFrame() {
        Guard g{&destroyed};
        for (;;) {
            co_await NextFrame();
            ++resumes;
        }
    }
    // Reads other when it resumes, not when it starts, so a test may fill in the handle after
    // starting this routine.
    Routine StopsOtherThenWaits() {
        Guard g{&destroyed};
        co_await NextFrame();
        StopRoutine(other);
        co_await NextFrame();
        ++resumes;
    }
    // Takes a pointer because the routine's own handle is not known until StartRoutine has
    // returned it.
    Routine StopsItselfThenWaits(RoutineHandle* self) {
        Guard g{&destroyed};
        co_await NextFrame();
        StopRoutine(*self);
        co_await NextFrame();
        ++resumes; // never reached
    }
    Routine ZeroWaits() {
        for (int i = 0; i < 3; ++i) {
            co_await WaitSeconds(0.0f);
            ++resumes;
        }
    }
};

} // namespace

TEST(Routine, StoppedWhileWaitingForTheNextFrameItsFrameGoesOnceAndNeverRuns) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Looper>();
    RoutineHandle a = h.StartRoutine(h.EveryFrame());
    w.RunFrames(3);
    EXPECT_EQ(h.resumes, 3);
    h.StopRoutine(a);
    // The routine stops counting as running at once; the destruction of its frame is checked after
    // further frames have passed.
    EXPECT_FALSE(w.World().Routines().IsRunning(a));
    w.RunFrames(3);
    EXPECT_EQ(h.resumes, 3) << "a stopped routine does not run again";
    EXPECT_EQ(h.destroyed, 1) << "its frame is destroyed once";
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

TEST(Routine, StoppingARoutineLaterInTheSameFrameListAndStoppingItselfAreSafe) {
    TestWorld w;
    auto& h = w.Create("H").AddComponent<Looper>();
    h.StartRoutine(h.StopsOtherThenWaits());
    h.other = h.StartRoutine(h.EveryFrame()); // listed after the one that stops it
    RoutineHandle self;
    self = h.StartRoutine(h.StopsItselfThenWaits(&self));
    // In frame 1 the stopper ends the loop before the loop's turn comes, so the loop adds nothing,
    // and the third routine stops itself and runs on to its next wait. In frame 2 the stopper
    // counts its one resume and finishes.
    w.RunFrames(4);
    EXPECT_EQ(h.resumes, 1) << "only the stopper's own last step ran";
    EXPECT_EQ(h.destroyed, 3);
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

TEST(Routine, StoppedListedRoutinesAreDestroyedWithTheWorldAndZeroWaitsRunOncePerFrame) {
    int destroyed = 0;
    {
        TestWorld w;
        auto& h = w.Create("H").AddComponent<Looper>();
        RoutineHandle a = h.StartRoutine(h.EveryFrame());
        h.StartRoutine(h.EveryFrame());
        w.Step();
        h.StopRoutine(a);
        h.StartRoutine(h.ZeroWaits());
        w.RunFrames(2);
        EXPECT_EQ(h.resumes, 2 + 2 + 2)
            << "both loops in the first frame, then one loop and one zero wait a frame";
        destroyed = h.destroyed;
        // Just the loop stopped by its handle is counted: the other loop still runs, and ZeroWaits
        // holds no guard.
        EXPECT_EQ(destroyed, 1);
        h.StopAllRoutines(); // the other one, while it sits in the frame list
    }
    SUCCEED() << "teardown destroys what the lists still hold, once (checked under the sanitizers)";
}

namespace {

struct Chain : Behaviour {
    std::vector<std::uint64_t> frames; // frame of each step, root and inner alike
    void Step() { frames.push_back(Engine::Current().GetTime().FrameCount()); }
    Routine InnerFrames() {
        co_await NextFrame();
        Step();
        co_await NextFrame();
        Step();
    }
    Routine RootThenInnerThenRoot() {
        co_await NextFrame();
        Step();
        co_await InnerFrames(); // leaves the frame loop's list, waits inside, comes back
        co_await NextFrame();
        Step();
        co_await WaitSeconds(0.0f);
        Step();
    }
    // The counter comes from the caller because a member would be gone with the component before
    // the guard writes to it.
    Routine DestroysItsObject(GameObject* self, int* destroyed) {
        Guard g{destroyed}; // outlives this behaviour: the frame goes when it next yields
        co_await NextFrame();
        // The component is destroyed while its own coroutine runs, so from here to the next wait
        // the body must not touch a member.
        world().DestroyImmediate(self);
        co_await NextFrame();
        Step(); // never reached
    }
};

} // namespace

TEST(Routine, ARootAwaitingInnerFrameWaitsResumesOnceAFrameAndComesBack) {
    TestWorld w;
    auto& c = w.Create("C").AddComponent<Chain>();
    w.Step();
    c.StartRoutine(c.RootThenInnerThenRoot());
    w.RunFrames(7);
    // Started after frame 1: the root steps in 2, the inner routine in 3 and 4, then the root in 5
    // after its frame wait and in 6 after the zero wait. The inner return itself costs no frame.
    // Seven frames run up to frame 8, which shows that no step repeats.
    EXPECT_EQ(c.frames, (std::vector<std::uint64_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(w.World().Routines().RunningCount(), 0u);
}

TEST(Routine, StoppingRoutinesThatAlreadyRanThisFrameOrDestroyingTheOwnerFromInsideIsSafe) {
    TestWorld w;
    auto& keep = w.Create("Keep").AddComponent<Looper>();
    RoutineHandle early = keep.StartRoutine(keep.EveryFrame()); // runs before the stopper each frame
    keep.other = early;
    keep.StartRoutine(keep.StopsOtherThenWaits());
    keep.StartRoutine(keep.EveryFrame()); // after the stopper: must keep running
    GameObject& doomed = w.Create("Doomed");
    auto& chain = doomed.AddComponent<Chain>();
    int chainDestroyed = 0;
    chain.StartRoutine(chain.DestroysItsObject(&doomed, &chainDestroyed));
    Ref<Chain> chainRef(&chain);
    w.RunFrames(5);
    EXPECT_FALSE(chainRef) << "the object went while its routine ran";
    EXPECT_EQ(chainDestroyed, 1);
    // early: frame 1; the last loop: frames 1 to 5; the stopper's own step once.
    EXPECT_EQ(keep.resumes, 1 + 5 + 1);
    EXPECT_EQ(keep.destroyed, 2) << "early and the stopper are gone, once each";
    // The one left is the loop started after the stopper, which must not lose its place when an
    // earlier entry is stopped.
    EXPECT_EQ(w.World().Routines().RunningCount(), 1u);
}
