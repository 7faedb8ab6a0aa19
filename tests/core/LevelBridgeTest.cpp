/*
 * Covers the static calls that pass level progress on to whichever handlers are installed. With
 * none installed a call is skipped and warned about once per text, however often it is repeated;
 * with handlers, each call goes through.
 */
#include "support/TestWorld.hpp"

#include "core/LevelBridge.hpp"

#include <gtest/gtest.h>

using Nook::LevelBridge;

TEST(LevelBridge, CallsWithoutTheLevelManagersAreSkippedWithOneWarningEach) {
    testing_support::TestWorld w;
    // Warnings given earlier in the process would suppress the ones counted here.
    Nook::WarnedTexts().clear();
    for (int i = 0; i < 3; ++i) {
        LevelBridge::CurrentActivityFailed();
        LevelBridge::CheckProgress();
        LevelBridge::CheckAllTaskComplete();
    }
    EXPECT_EQ(w.Log().Count("LEVEL: no activity manager yet, CurrentActivityFailed skipped"), 1u);
    EXPECT_EQ(w.Log().Count("LEVEL: no task manager yet, CheckProgress skipped"), 1u);
    EXPECT_EQ(w.Log().Count("LEVEL: no task manager yet, CheckAllTaskComplete skipped"), 1u);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}

TEST(LevelBridge, InstalledHandlersReceiveTheCalls) {
    int failed = 0, progress = 0, complete = 0;
    LevelBridge::CurrentActivityFailedHandler = [&] { ++failed; };
    LevelBridge::CheckProgressHandler = [&] { ++progress; };
    LevelBridge::CheckAllTaskCompleteHandler = [&] { ++complete; };
    LevelBridge::CurrentActivityFailed();
    LevelBridge::CheckProgress();
    LevelBridge::CheckProgress();
    LevelBridge::CheckAllTaskComplete();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(complete, 1);
    // The handlers are static and capture this test's local counters by reference, so they must be
    // removed before the counters go out of scope.
    LevelBridge::CurrentActivityFailedHandler = LevelBridge::CheckProgressHandler = nullptr;
    LevelBridge::CheckAllTaskCompleteHandler = nullptr;
}
