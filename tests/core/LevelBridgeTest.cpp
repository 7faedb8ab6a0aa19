#include "support/TestWorld.hpp"

#include "core/HudBridge.hpp"
#include "core/LevelBridge.hpp"

#include <gtest/gtest.h>

using Nook::HudBridge;
using Nook::LevelBridge;

TEST(LevelBridge, CallsWithoutTheLevelOrHudManagersAreSkippedWithOneWarningEach) {
    testing_support::TestWorld w;
    Nook::WarnedTexts().clear();
    for (int i = 0; i < 3; ++i) {
        LevelBridge::CurrentActivityFailed();
        LevelBridge::CheckProgress();
        LevelBridge::CheckAllTaskComplete();
        HudBridge::ChangeError("Oops!");
        HudBridge::Focus(true);
        EXPECT_EQ(HudBridge::PausePanel(), nullptr);
    }
    EXPECT_EQ(w.Log().Count("LEVEL: no activity manager yet, CurrentActivityFailed skipped"), 1u);
    EXPECT_EQ(w.Log().Count("LEVEL: no task manager yet, CheckProgress skipped"), 1u);
    EXPECT_EQ(w.Log().Count("LEVEL: no task manager yet, CheckAllTaskComplete skipped"), 1u);
    EXPECT_EQ(w.Log().Count("HUD: no HUD manager yet, ChangeError skipped"), 1u);
    EXPECT_EQ(w.Log().Count("HUD: no HUD manager yet, PausePanel not switched"), 1u);
    EXPECT_EQ(w.Log().Count("HUD: no HUD manager yet, Focus skipped"), 1u);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}

TEST(LevelBridge, InstalledHandlersReceiveTheCalls) {
    int failed = 0, progress = 0, complete = 0;
    std::string error;
    LevelBridge::CurrentActivityFailedHandler = [&] { ++failed; };
    LevelBridge::CheckProgressHandler = [&] { ++progress; };
    LevelBridge::CheckAllTaskCompleteHandler = [&] { ++complete; };
    HudBridge::ChangeErrorHandler = [&](const std::string& s) { error = s; };
    LevelBridge::CurrentActivityFailed();
    LevelBridge::CheckProgress();
    LevelBridge::CheckProgress();
    LevelBridge::CheckAllTaskComplete();
    HudBridge::ChangeError("Can't wash this!");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(progress, 2);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(error, "Can't wash this!");
    LevelBridge::CurrentActivityFailedHandler = LevelBridge::CheckProgressHandler = nullptr;
    LevelBridge::CheckAllTaskCompleteHandler = nullptr;
    HudBridge::ChangeErrorHandler = nullptr;
}
