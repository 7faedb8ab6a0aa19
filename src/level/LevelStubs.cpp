/*
 * Gives the activity manager, the activity and the task manager placeholder bodies that only warn.
 * Each Describe still registers operation names, so a call made by name arrives at a method and
 * leaves a message in place of an effect. No state changes here: no preference is written, no
 * activity is shown or ended, and no task is counted.
 */
#include "core/WarnOnce.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"

#include <string>

namespace {
// The text passed in is the only thing that tells the warnings apart, so it should name the method
// clearly.
void NotBuilt(const char* what) {
    Nook::WarnOnce(std::string("LEVEL: ") + what + " is not built yet");
}
} // namespace

namespace Nook {

void ActivityManager::Describe(platform::TypeInfo<ActivityManager>& t) {
    t.Operation("NextActivity", &ActivityManager::NextActivity);
    t.Operation("Init", &ActivityManager::Init);
    t.Operation("CurrentActivityComplete", &ActivityManager::CurrentActivityComplete);
    t.Operation("CurrentActivityFailed", &ActivityManager::CurrentActivityFailed);
    t.Operation("Next", &ActivityManager::Next);
    t.Operation("NexActivityUnlock", &ActivityManager::NexActivityUnlock);
    t.Operation("timescale", &ActivityManager::timescale);
}
void ActivityManager::NextActivity() {
    NotBuilt("NextActivity");
}
void ActivityManager::Init() {
    // The class name is part of the text because Init alone would not say whose method was called.
    NotBuilt("ActivityManager.Init");
}
void ActivityManager::CurrentActivityComplete() {
    NotBuilt("CurrentActivityComplete");
}
void ActivityManager::CurrentActivityFailed() {
    NotBuilt("CurrentActivityFailed");
}
void ActivityManager::Next() {
    NotBuilt("ActivityManager.Next");
}
void ActivityManager::NexActivityUnlock() {
    NotBuilt("NexActivityUnlock");
}
// The argument is left unnamed because it is not used; the engine's time scale stays as it was.
void ActivityManager::timescale(float) {
    NotBuilt("timescale");
}

void Activity::Describe(platform::TypeInfo<Activity>& t) {
    t.Field("Cash", &Activity::Cash);
    t.Field("TaskManager", &Activity::TaskManager);
    t.Operation("ActivityFailed", &Activity::ActivityFailed);
    t.Operation("OnActivityInit", &Activity::OnActivityInit);
}
void Activity::ActivityComplete() {
    NotBuilt("ActivityComplete");
}
// Uses the same text as the overload without a delay, so the log does not show which of the two
// was called.
void Activity::ActivityComplete(float) {
    NotBuilt("ActivityComplete");
}
void Activity::ActivityFailed() {
    NotBuilt("ActivityFailed");
}
void Activity::OnActivityInit() {
    NotBuilt("OnActivityInit");
}

} // namespace Nook

void TaskManager::Describe(platform::TypeInfo<TaskManager>& t) {
    t.Operation("CheckProgress", &TaskManager::CheckProgress);
    t.Operation("CheckAllTaskComplete", &TaskManager::CheckAllTaskComplete);
}
void TaskManager::CheckProgress() {
    NotBuilt("CheckProgress");
}
void TaskManager::CheckAllTaskComplete() {
    NotBuilt("CheckAllTaskComplete");
}
