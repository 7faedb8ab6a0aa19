#include "level/Activity.hpp"

#include "core/GameManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/TaskManager.hpp"
#include "level/UIManager.hpp"
#include "platform/log/Log.hpp"

#include <string>

namespace Nook {

void Activity::Describe(platform::TypeInfo<Activity>& t) {
    t.Field("PlayerInitPosition", &Activity::PlayerInitPosition);
    t.Field("Cash", &Activity::Cash);
    t.Field("OnInitDelayTimer", &Activity::OnInitDelayTimer);
    t.Field("OnInit", &Activity::OnInit);
    t.Field("OnComplete", &Activity::OnComplete);
    t.Field("OnFailed", &Activity::OnFailed);
    t.Field("TaskManager", &Activity::TaskManager);
    t.Operation<&Activity::Init>("Init");
    t.Operation<&Activity::OnActivityInit>("OnActivityInit");
    t.Operation<static_cast<void (Activity::*)()>(&Activity::ActivityComplete)>("ActivityComplete");
    t.Operation<static_cast<void (Activity::*)(float)>(&Activity::ActivityComplete)>("ActivityComplete");
    t.Operation<&Activity::ActivityFailed>("ActivityFailed");
}

// Every activity is placed active so that it wakes with the scene; only the one the manager
// picks may run.
void Activity::Awake() {
    gameObject().SetActive(false);
}

void Activity::OnEnable() {
    ended = false;
    Init();
    StartRoutine(OnActivityInitIEnumerator(OnInitDelayTimer));
}

void Activity::Init() {
    UI = UIManager::Instance();
    if (PlayerInitPosition) {
        if (GameManager* gm = GameManager::Instance())
            gm->SetPlayerPosition(PlayerInitPosition.Get());
        else
            WarnOnce("LEVEL: no game manager, the player is not moved to the activity's start");
    }
    Report(" Activity Start");
}

void Activity::OnActivityInit() {
    StartRoutine(OnActivityInitIEnumerator(OnInitDelayTimer));
}

platform::Routine Activity::OnActivityInitIEnumerator(float timer) {
    co_await platform::WaitSeconds(timer);
    OnInit.Invoke();
}

void Activity::ActivityComplete(float delay) {
    StartRoutine(OnComlpleteIEnumerator(delay));
}

platform::Routine Activity::OnComlpleteIEnumerator(float delay) {
    co_await platform::WaitSeconds(delay);
    ActivityComplete();
}

// A level ends once. A verdict or a delayed win still on its way when the countdown runs out
// (or Grandpa catches her) would otherwise show the second panel over the first and pay out
// for a lost level, or fail a won one.
void Activity::ActivityComplete() {
    if (ended) {
        platform::Log(gameObject().Name() + " has already ended; not completed");
        return;
    }
    ended = true;
    if (UIManager* ui = UIManager::Instance())
        ui->MissionComplete(Cash);
    else
        WarnOnce("LEVEL: no HUD manager, MissionComplete skipped");
    Report(" Activity Completed");
    OnComplete.Invoke();
}

void Activity::ActivityFailed() {
    if (ended) {
        platform::Log(gameObject().Name() + " has already ended; not failed");
        return;
    }
    ended = true;
    if (UIManager* ui = UIManager::Instance())
        ui->MissionFailed();
    else
        WarnOnce("LEVEL: no HUD manager, MissionFailed skipped");
    Report(" Activity Failed");
    OnFailed.Invoke();
}

::TaskManager* Activity::Tasks() const {
    ::TaskManager* tasks = TaskManager ? TaskManager->GetComponent<::TaskManager>() : nullptr;
    if (!tasks) WarnOnce("LEVEL: activity '" + gameObject().Name() + "' has no task manager");
    return tasks;
}

void Activity::Report(const char* suffix) const {
    const std::string text = gameObject().Name() + suffix;
    if (GameManager* gm = GameManager::Instance()) {
        gm->LogAnalyticsEvent(text);
    } else {
        // The text still reaches the debug log, as it does when analytics is absent.
        WarnOnce("LEVEL: no game manager, analytics events go to the log only");
        platform::Log(text);
    }
}

} // namespace Nook
