/*
 * Checks how completed tasks are counted towards a level's end, and how the delayed final check
 * decides between winning and failing. Level shows one activity with a task manager under it and
 * notes in order which event lists fire. CheckProgress counts a task at once, while
 * CheckAllTaskComplete waits and then looks at the request in ItemChecker::currentTask. That
 * request is static state shared by all tests, so each test of the final check sets it first.
 */
#include "support/TestWorld.hpp"

#include "babycare/ItemChecker.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// One shown activity whose task manager notes which of its lists fired.
struct Level {
    testing_support::TestWorld w;
    Nook::Activity* activity = nullptr;
    TaskManager* tasks = nullptr;
    std::vector<std::string> fired;

    explicit Level(int required) {
        GameObject& a = w.Create("Nap");
        activity = &a.AddComponent<Nook::Activity>();
        GameObject& t = w.Create("Tasks", &a.transform());
        tasks = &t.AddComponent<TaskManager>();
        tasks->TaskRequired = required;
        tasks->OnCompleteEvent.AddListener([this] { fired.push_back("more"); });
        tasks->OnAllTaskcomplete.AddListener([this] { fired.push_back("all"); });
        activity->TaskManager = &t;
        activity->OnFailed.AddListener([this] { fired.push_back("failed"); });
        auto& manager = w.Create("Activities").AddComponent<Nook::ActivityManager>();
        manager.Activity.push_back({0, activity});
        // The task manager sits under an activity that hides itself at creation, so the level must
        // be shown before the step can run its first frame. The listeners are added before that,
        // so nothing fired early is missed.
        manager.NextActivity();
        w.Step();
    }
};

struct CountCase {
    int Required;
    int Calls;
    std::vector<std::string> Fired;
};

class TaskCounter : public ::testing::TestWithParam<CountCase> {};

// With 3 required and 4 calls, the first two fire "more", the third fires "all" and the fourth
// fires nothing, yet the count still goes to 4. With 0 required, the first call is already past
// the limit and neither list fires.
TEST_P(TaskCounter, FiresTheListForEachTaskAndNothingPastTheRequiredCount) {
    const CountCase& c = GetParam();
    Level l(c.Required);
    for (int i = 0; i < c.Calls; ++i)
        l.tasks->CheckProgress();
    EXPECT_EQ(l.fired, c.Fired);
    EXPECT_EQ(l.tasks->TaskCompleted, c.Calls);
    EXPECT_EQ(l.w.Log().Count("Task completed!"), static_cast<std::size_t>(c.Calls));
}

INSTANTIATE_TEST_SUITE_P(Counts, TaskCounter,
                         ::testing::Values(CountCase{3, 4, {"more", "more", "all"}}, CountCase{1, 1, {"all"}},
                                           CountCase{0, 2, {}}, CountCase{2, 1, {"more"}}),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so both numbers go into the name.
                             return "Required" + std::to_string(info.param.Required) + "Calls" +
                                    std::to_string(info.param.Calls);
                         });

TEST(TaskManager, WritesItsCountsOnItsFirstFrame) {
    Level l(4);
    EXPECT_TRUE(l.w.Log().Contains("Task required: 4"));
    EXPECT_TRUE(l.w.Log().Contains("Task complete: 0"));
}

// The final check: 5 s of game time later it counts the last task while the request is
// "sleep", and fails the current activity for anything else.
struct FinalCase {
    const char* Request;
    std::vector<std::string> Fired;
    const char* Logged;
};

class FinalCheck : public ::testing::TestWithParam<FinalCase> {};

TEST_P(FinalCheck, ActsFiveSecondsLater) {
    const FinalCase& c = GetParam();
    Level l(1);
    ItemChecker::currentTask = c.Request;
    l.tasks->CheckAllTaskComplete();
    // The request is sampled at 4.9 s and 5.1 s, on either side of the wait.
    l.w.RunFor(4.9);
    EXPECT_TRUE(l.fired.empty()) << "nothing before the 5 s";
    l.w.RunFor(0.2);
    EXPECT_EQ(l.fired, c.Fired);
    EXPECT_TRUE(l.w.Log().Contains(c.Logged));
}

// The match is exact and minds the case: "Sleep" fails the level just as another item or an empty
// request does.
INSTANTIATE_TEST_SUITE_P(Requests, FinalCheck,
                         ::testing::Values(FinalCase{"sleep", {"all"}, "level complete"},
                                           FinalCase{"bottle", {"failed"}, "level failed"},
                                           FinalCase{"Sleep", {"failed"}, "level failed"},
                                           FinalCase{"", {"failed"}, "level failed"}),
                         [](const auto& info) {
                             std::string n = info.param.Request;
                             // A test name may not be empty, so the empty request gets a word of
                             // its own.
                             return n.empty() ? std::string("none") : n;
                         });

TEST(TaskManager, TwoFinalChecksEachActAfterTheirOwnFiveSeconds) {
    // Five tasks are required so that two checks cannot end the level.
    Level l(5);
    ItemChecker::currentTask = "sleep";
    l.tasks->CheckAllTaskComplete();
    l.w.RunFor(2.0);
    l.tasks->CheckAllTaskComplete();
    // The checks start at 0 s and 2 s and fall due at 5 s and 7 s. The samples at 5.1 s and 7.1 s
    // see one and then two tasks, so the second call neither restarts nor replaces the first.
    l.w.RunFor(3.1);
    EXPECT_EQ(l.tasks->TaskCompleted, 1);
    l.w.RunFor(2.0);
    EXPECT_EQ(l.tasks->TaskCompleted, 2);
}

TEST(TaskManager, TheLevelEndWaitStretchesWithTheTimeScale) {
    Level l(1);
    ItemChecker::currentTask = "sleep";
    l.w.Time().SetTimeScale(0.5f);
    l.tasks->CheckAllTaskComplete();
    // RunFor counts unscaled time here: at half speed 9.8 s are 4.9 s of game time, and 10.2 s are
    // 5.1 s.
    l.w.RunFor(9.8);
    EXPECT_TRUE(l.fired.empty());
    l.w.RunFor(0.4);
    EXPECT_EQ(l.fired, std::vector<std::string>{"all"});
    l.w.Time().SetTimeScale(1.0f);
}

} // namespace
