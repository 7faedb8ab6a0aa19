#pragma once
// The current activity's outcomes as the baby-care code reports them: a failed activity, one
// task done, and the check that completes the level. The activity and task managers install
// these handlers when they exist; until then each call is skipped with one warning.

#include "core/WarnOnce.hpp"

#include <functional>

namespace Nook {

struct LevelBridge {
    // ActivityManager.Instance.CurrentActivityFailed()
    static inline std::function<void()> CurrentActivityFailedHandler;
    // CheckProgress() of the current activity's task manager
    static inline std::function<void()> CheckProgressHandler;
    // CheckAllTaskComplete() of the current activity's task manager
    static inline std::function<void()> CheckAllTaskCompleteHandler;

    static void CurrentActivityFailed() {
        Call(CurrentActivityFailedHandler, "no activity manager yet, CurrentActivityFailed skipped");
    }
    static void CheckProgress() { Call(CheckProgressHandler, "no task manager yet, CheckProgress skipped"); }
    static void CheckAllTaskComplete() {
        Call(CheckAllTaskCompleteHandler, "no task manager yet, CheckAllTaskComplete skipped");
    }

  private:
    static void Call(const std::function<void()>& h, const char* missing) {
        if (h)
            h();
        else
            WarnOnce(std::string("LEVEL: ") + missing);
    }
};

} // namespace Nook
