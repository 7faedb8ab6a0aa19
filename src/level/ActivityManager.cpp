/*
 * Turns the stored "Activity" number into a running level. NextActivity hides the table's
 * activities, finds the row with that number, keeps it in currentActivity and shows it, which
 * starts it through its own OnEnable. Completing, failing and counting tasks then act on
 * currentActivity, so they need an earlier NextActivity that found a row. Next and
 * NexActivityUnlock only write preferences; the screen does not change until NextActivity reads
 * them again.
 */
#include "level/ActivityManager.hpp"

#include "core/GameManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/Activity.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"

namespace Nook {

void ActivityData::Describe(platform::TypeInfo<ActivityData>& t) {
    t.Field("LevelIndex", &ActivityData::LevelIndex);
    t.Field("m_Activity", &ActivityData::m_Activity);
}

void ActivityManager::Describe(platform::TypeInfo<ActivityManager>& t) {
    t.Field("Activity", &ActivityManager::Activity);
    t.Operation<&ActivityManager::NextActivity>("NextActivity");
    t.Operation<&ActivityManager::Init>("Init");
    t.Operation<&ActivityManager::CurrentActivityComplete>("CurrentActivityComplete");
    t.Operation<&ActivityManager::CurrentActivityFailed>("CurrentActivityFailed");
    t.Operation<&ActivityManager::Next>("Next");
    t.Operation<&ActivityManager::NexActivityUnlock>("NexActivityUnlock");
    t.Operation<&ActivityManager::timescale>("timescale");
}

void ActivityManager::NextActivity() {
    // Played straight from the command line, no level selection has stored how many levels
    // there are, and the first "Next" would pick a random level instead of the next one.
    platform::Prefs& prefs = platform::Prefs::Global();
    if (!prefs.HasKey("TotalLevels")) prefs.SetInt("TotalLevels", static_cast<int>(Activity.size()));
    // Hiding comes before the lookup so that an activity already on screen is disabled and enabled
    // again, which restarts it even when the same level is picked.
    for (const ActivityData& row : Activity)
        if (row.m_Activity) row.m_Activity->gameObject().SetActive(false);
    const int level = prefs.GetInt("Activity");
    for (const ActivityData& row : Activity) {
        // Rows are matched by LevelIndex, not by their position in the table, and the first match
        // wins: a later row with the same LevelIndex is not reached.
        if (row.LevelIndex != level) continue;
        if (!row.m_Activity) {
            platform::LogWarning("LEVEL: the row for level " + std::to_string(level) + " names no activity");
            return;
        }
        // Set before showing, so that the activity's own start reactions already find it
        // as the current one.
        currentActivity = row.m_Activity;
        row.m_Activity->gameObject().SetActive(true);
        return;
    }
    platform::LogWarning("LEVEL: no activity for level " + std::to_string(level));
}

void ActivityManager::Init() {
    NextActivity();
}

void ActivityManager::CurrentActivityComplete() {
    if (!currentActivity) {
        WarnOnce("LEVEL: no current activity, CurrentActivityComplete skipped");
        return;
    }
    currentActivity->ActivityComplete();
    // Sent on top of the activity's own " Activity Completed" report, so a level ended through
    // this call can be told from one that was played out.
    const std::string text = currentActivity->gameObject().Name() + " Skip";
    if (GameManager* gm = GameManager::Instance())
        gm->LogAnalyticsEvent(text);
    else
        platform::Log(text);
}

void ActivityManager::CurrentActivityFailed() {
    if (!currentActivity) {
        WarnOnce("LEVEL: no current activity, CurrentActivityFailed skipped");
        return;
    }
    currentActivity->ActivityFailed();
}

void ActivityManager::Next() {
    platform::Prefs& prefs = platform::Prefs::Global();
    prefs.SetInt("Activity", prefs.GetInt("Activity") + 1);
}

// Call this before Next. With "Activity" 3 and "UnlockLevel" 3 it stores 4; had Next run first,
// "Activity" would be 4, the comparison would fail and nothing would unlock. Replaying level 2
// with 5 unlocked leaves the 5 alone.
void ActivityManager::NexActivityUnlock() {
    platform::Prefs& prefs = platform::Prefs::Global();
    const int unlocked = prefs.GetInt("UnlockLevel");
    if (prefs.GetInt("Activity") == unlocked) prefs.SetInt("UnlockLevel", unlocked + 1);
}

::TaskManager* ActivityManager::CurrentTasks() {
    ActivityManager* self = Instance();
    if (!self) {
        WarnOnce("LEVEL: no activity manager, the task is not counted");
        return nullptr;
    }
    if (!self->currentActivity) {
        WarnOnce("LEVEL: no current activity, the task is not counted");
        return nullptr;
    }
    // Tasks() gives its own warning when the activity carries no task manager.
    return self->currentActivity->Tasks();
}

void ActivityManager::timescale(float t) {
    platform::Engine::Current().GetTime().SetTimeScale(t);
}

} // namespace Nook
