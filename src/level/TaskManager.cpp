/*
 * Counts finished tasks toward a target and ends the level after a delay. CheckProgress raises the
 * count and fires one of two event lists. CheckAllTaskComplete picks one of two routines by the
 * request currently set in ItemChecker: the success routine ends in CheckProgress, so it counts as
 * one more task, and the failure routine hands over to the activity manager.
 */
#include "level/TaskManager.hpp"

#include "babycare/ItemChecker.hpp"
#include "core/WarnOnce.hpp"
#include "level/ActivityManager.hpp"
#include "platform/log/Log.hpp"

#include <string>

void TaskManager::Describe(platform::TypeInfo<TaskManager>& t) {
    t.Field("TaskRequired", &TaskManager::TaskRequired);
    t.Field("TaskCompleted", &TaskManager::TaskCompleted);
    t.Field("OnCompleteEvent", &TaskManager::OnCompleteEvent);
    t.Field("OnAllTaskcomplete", &TaskManager::OnAllTaskcomplete);
    t.Operation<&TaskManager::CheckProgress>("CheckProgress");
    t.Operation<&TaskManager::CheckAllTaskComplete>("CheckAllTaskComplete");
}

void TaskManager::Start() {
    platform::Log("Task required: " + std::to_string(TaskRequired));
    platform::Log("Task complete: " + std::to_string(TaskCompleted));
}

void TaskManager::CheckProgress() {
    ++TaskCompleted;
    // With TaskRequired at 3, counts 1 and 2 fire OnCompleteEvent, 3 fires OnAllTaskcomplete, and
    // 4 or more fire neither.
    if (TaskCompleted < TaskRequired)
        OnCompleteEvent.Invoke();
    else if (TaskCompleted == TaskRequired)
        OnAllTaskcomplete.Invoke();
    platform::Log("Task completed!");
}

void TaskManager::CheckAllTaskComplete() {
    // The request is read before the wait, so a change during the delay no longer alters which
    // ending runs.
    if (ItemChecker::currentTask == "sleep")
        StartRoutine(LevelComplete());
    else
        StartRoutine(LevelFailed());
}

platform::Routine TaskManager::LevelComplete() {
    co_await platform::WaitSeconds(LevelEndDelay);
    CheckProgress();
    platform::Log("level complete");
}

platform::Routine TaskManager::LevelFailed() {
    co_await platform::WaitSeconds(LevelEndDelay);
    if (Nook::ActivityManager* activities = Nook::ActivityManager::Instance())
        activities->CurrentActivityFailed();
    else
        Nook::WarnOnce("LEVEL: no activity manager, CurrentActivityFailed skipped");
    platform::Log("level failed");
}
