/*
 * Checks how the stored level number picks one activity out of the manager's table, and how a
 * shown activity starts and ends. The number under "Activity" in the global prefs links the calls:
 * NextActivity hides the rows and shows the one that matches it, and Next moves it on. Environment
 * holds a bare table, while Played adds a player, a game manager and listeners that note the
 * start, completion and failure in the order they fire. A level has to be shown by NextActivity
 * before the manager's calls that end the current one have anything to act on.
 */
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using Nook::Activity;
using Nook::ActivityManager;

namespace {

// An environment with the activities placed active, as a scene places them, and a table
// built from (level index, activity) rows.
struct Environment {
    testing_support::TestWorld w;
    ActivityManager* manager = nullptr;
    // Plain pointers to components that live in the world, kept in the order they were added.
    std::vector<Activity*> activities;

    Environment() { manager = &w.Create("Activities").AddComponent<ActivityManager>(); }
    // An activity hides itself when it is created, so a new one does not appear in Shown until the
    // manager shows it.
    Activity& Add(const std::string& name) {
        Activity& a = w.Create(name).AddComponent<Activity>();
        activities.push_back(&a);
        return a;
    }
    // Names come out in the order of Add, not of the table's level indexes, and an empty list
    // means that every activity is hidden.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (Activity* a : activities)
            if (a->gameObject().ActiveSelf()) out.push_back(a->gameObject().Name());
        return out;
    }
};

TEST(Activity, HidesItselfAtCreation) {
    Environment e;
    e.Add("Level1");
    EXPECT_TRUE(e.Shown().empty());
}

struct ScanCase {
    const char* Name;
    std::vector<int> RowIndexes; // row i names activity "A<i>"
    // Written to the "Activity" pref and compared with the rows' level indexes, not with their
    // positions.
    int Stored;
    std::vector<std::string> Shown;
};

class TableScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(TableScan, ShowsOnlyTheFirstRowForTheStoredLevel) {
    const ScanCase& c = GetParam();
    Environment e;
    // The name comes from the row's position and the index from the case. In AnyOrder the rows are
    // 2, 0, 1, so level 2 is found in row 0 and "A0" is shown.
    for (std::size_t i = 0; i < c.RowIndexes.size(); ++i)
        e.manager->Activity.push_back({c.RowIndexes[i], &e.Add("A" + std::to_string(i))});
    Prefs::Global().SetInt("Activity", c.Stored);
    // NextActivity shows the level that is already stored and leaves the number alone; Next is the
    // call that advances it.
    e.manager->NextActivity();
    EXPECT_EQ(e.Shown(), c.Shown);
    if (c.Shown.empty())
        EXPECT_EQ(e.manager->currentActivity.Get(), nullptr);
    else
        EXPECT_EQ(e.manager->currentActivity->gameObject().Name(), c.Shown.front());
}

// Duplicate shows the scan stopping at the first match: rows 1, 2, 2 with level 2 stored show A1
// and leave A2 hidden. NoRow has nothing for level 2, so nothing is shown and there is no current
// activity.
INSTANTIATE_TEST_SUITE_P(Tables, TableScan,
                         ::testing::Values(ScanCase{"InOrder", {0, 1, 2}, 2, {"A2"}},
                                           ScanCase{"AnyOrder", {2, 0, 1}, 2, {"A0"}},
                                           ScanCase{"Duplicate", {1, 2, 2}, 2, {"A1"}},
                                           ScanCase{"NoRow", {0, 1}, 2, {}},
                                           ScanCase{"MissingKeyIsZero", {3, 0}, 0, {"A1"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ActivityManager, AStoredLevelWithNoRowKeepsTheCurrentActivity) {
    Environment e;
    e.manager->Activity.push_back({0, &e.Add("A0")});
    e.manager->NextActivity();
    Prefs::Global().SetInt("Activity", 7);
    e.manager->NextActivity();
    EXPECT_TRUE(e.Shown().empty()) << "every row is hidden first";
    // The current activity survives the failed lookup although its object is now hidden, so being
    // current does not imply being visible.
    ASSERT_NE(e.manager->currentActivity.Get(), nullptr);
    EXPECT_EQ(e.manager->currentActivity->gameObject().Name(), "A0");
}

struct UnlockCase {
    int Activity;
    int Unlocked;
    int After;
};

class Unlock : public ::testing::TestWithParam<UnlockCase> {};

// The unlocked level rises by one only when the played level equals it: 3 with 3 gives 4.
// Replaying level 1 with 3 unlocked leaves 3, and so does a stored level 5 that is ahead of it.
// The played level itself is not changed.
TEST_P(Unlock, RaisesTheUnlockedLevelOnlyFromTheHighestUnlockedOne) {
    Environment e;
    Prefs::Global().SetInt("Activity", GetParam().Activity);
    Prefs::Global().SetInt("UnlockLevel", GetParam().Unlocked);
    e.manager->NexActivityUnlock();
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), GetParam().After);
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), GetParam().Activity);
}

INSTANTIATE_TEST_SUITE_P(Levels, Unlock,
                         ::testing::Values(UnlockCase{3, 3, 4}, UnlockCase{1, 3, 3}, UnlockCase{5, 3, 3},
                                           UnlockCase{0, 0, 1}));

TEST(ActivityManager, StoresItsLevelCountOnlyWhenNoLevelSelectionHasStoredOne) {
    for (const bool stored : {false, true}) {
        Environment e;
        if (stored) Prefs::Global().SetInt("TotalLevels", 10);
        for (int i = 0; i < 3; ++i)
            e.manager->Activity.push_back({i, &e.Add("A" + std::to_string(i))});
        e.manager->NextActivity();
        // Without a stored total the three rows give 3; a total of 10 that is already there is
        // kept, even though the table is shorter.
        EXPECT_EQ(Prefs::Global().GetInt("TotalLevels"), stored ? 10 : 3);
    }
}

TEST(ActivityManager, NextAdvancesTheStoredLevelByOne) {
    Environment e;
    // Counts from an empty store: a missing level reads as 0, so the first call writes 1. A level
    // left in the prefs by another test would break this.
    e.manager->Next();
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 1);
    e.manager->Next();
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 2);
}

// A shown activity with a player to move and a game manager to report through.
struct Played : Environment {
    Nook::GameManager* gm = nullptr;
    GameObject* player = nullptr;
    Activity* level = nullptr;
    std::vector<std::string> reactions;

    // Sets everything up but shows nothing; a test starts the level itself with NextActivity, so
    // it can look at the state before and after. The delay is the wait between showing the level
    // and its start reactions.
    explicit Played(bool withMarker, float delay = 0.0f) {
        player = &w.Create("Mother");
        player->transform().SetPosition({1, 0, 1});
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &player->transform();
        level = &Add("Nap time");
        level->OnInitDelayTimer = delay;
        level->Cash = 250;
        // Without a marker PlayerInitPosition stays unset, which is the case where the player must
        // not be moved.
        if (withMarker) {
            GameObject& marker = w.Create("Start");
            marker.transform().SetPosition({-4, 0, 3});
            marker.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            level->PlayerInitPosition = &marker.transform();
        }
        // The listeners hold this object's address, so a Played must stay where it was built and
        // not be copied or moved.
        level->OnInit.AddListener([this] { reactions.push_back("init"); });
        level->OnComplete.AddListener([this] { reactions.push_back("complete"); });
        level->OnFailed.AddListener([this] { reactions.push_back("failed"); });
        manager->Activity.push_back({0, level});
    }
};

TEST(Activity, ShownItMovesThePlayerReportsItsStartAndRunsItsStartReactionsAfterTheDelay) {
    Played p(true, 1.5f);
    p.manager->NextActivity();
    // The move has happened by the time NextActivity returns, with no frame run; only the start
    // reactions wait for the delay.
    EXPECT_EQ(p.player->transform().Position(), glm::vec3(-4, 0, 3));
    EXPECT_TRUE(p.w.Log().Contains("Nap time Activity Start"));
    // Samples at 1.4 s and 1.6 s lie on either side of the 1.5 s delay.
    p.w.RunFor(1.4);
    EXPECT_TRUE(p.reactions.empty());
    p.w.RunFor(0.2);
    EXPECT_EQ(p.reactions, std::vector<std::string>{"init"});
}

TEST(Activity, WithoutAStartMarkerThePlayerStaysWhereTheScenePutIt) {
    Played p(false);
    p.manager->NextActivity();
    // With a delay of 0 the start reactions have run after a single frame.
    p.w.Step();
    EXPECT_EQ(p.player->transform().Position(), glm::vec3(1, 0, 1));
    EXPECT_EQ(p.reactions, std::vector<std::string>{"init"});
}

// A verdict or a delayed win can come after the countdown has failed the level: the first
// end stands until the level is shown again.
TEST(Activity, ALevelEndsOnceUntilItIsShownAgain) {
    Played p(false);
    p.manager->NextActivity();
    p.w.Step();
    p.level->ActivityComplete();
    // The level is already complete, so this failure and the second completion must leave neither
    // a reaction nor a log line.
    p.manager->CurrentActivityFailed();
    p.level->ActivityComplete();
    EXPECT_EQ(p.reactions, (std::vector<std::string>{"init", "complete"}));
    EXPECT_EQ(p.w.Log().Count("Nap time Activity Completed"), 1u);
    EXPECT_EQ(p.w.Log().Count("Nap time Activity Failed"), 0u);

    // Showing the same level again opens it for a new end, this time a failure, and runs its start
    // reactions a second time.
    p.manager->NextActivity();
    p.w.Step();
    p.manager->CurrentActivityFailed();
    p.level->ActivityComplete();
    EXPECT_EQ(p.reactions, (std::vector<std::string>{"init", "complete", "init", "failed"}));
    EXPECT_EQ(p.w.Log().Count("Nap time Activity Completed"), 1u);
    EXPECT_EQ(p.w.Log().Count("Nap time Activity Failed"), 1u);
}

TEST(ActivityManager, CurrentActivityCompleteReportsTheSkipAfterTheCompletion) {
    Played p(false);
    p.manager->NextActivity();
    p.manager->CurrentActivityComplete();
    const auto& log = p.w.Log();
    EXPECT_TRUE(log.Contains("Nap time Activity Completed"));
    EXPECT_TRUE(log.Contains("Nap time Skip"));
    // Both indexes start at 0, so a missing text could pass for the first entry; the two Contains
    // checks above cover that case.
    std::size_t completed = 0, skip = 0;
    for (std::size_t i = 0; i < log.Entries().size(); ++i) {
        if (log.Entries()[i].Text == "Nap time Activity Completed") completed = i;
        if (log.Entries()[i].Text == "Nap time Skip") skip = i;
    }
    EXPECT_LT(completed, skip);
}

TEST(Activity, ADelayedCompletionWaitsGameTimeAndNeverComesAtTimeScaleZero) {
    Played p(false);
    p.manager->NextActivity();
    p.w.Step();
    // The 2 s wait is sampled at 1.9 s and 2.1 s; the first sample must still show only the start.
    p.level->ActivityComplete(2.0f);
    p.w.RunFor(1.9);
    EXPECT_EQ(p.reactions, std::vector<std::string>{"init"});
    p.w.RunFor(0.2);
    EXPECT_EQ(p.reactions, (std::vector<std::string>{"init", "complete"}));

    p.level->ActivityComplete(2.0f);
    p.w.Time().SetTimeScale(0.0f);
    p.w.RunFor(30.0);
    p.w.Time().SetTimeScale(1.0f);
    EXPECT_EQ(p.reactions.size(), 2u) << "no completion while time stands still";
}

TEST(ActivityManager, FailingWithNoCurrentActivityIsSkippedWithOneWarning) {
    // Texts that were already warned about are remembered outside the world, so the list is
    // emptied first; otherwise an earlier warning could swallow the one counted here.
    Nook::WarnedTexts().clear();
    Environment e;
    e.manager->CurrentActivityFailed();
    e.manager->CurrentActivityFailed();
    EXPECT_EQ(e.w.Log().Count("LEVEL: no current activity, CurrentActivityFailed skipped"), 1u);
}

TEST(ActivityManager, TimescaleSetsTheGlobalTimeScale) {
    Environment e;
    e.manager->timescale(0.25f);
    EXPECT_FLOAT_EQ(e.w.Time().TimeScale(), 0.25f);
    e.manager->timescale(1.0f);
}

} // namespace
