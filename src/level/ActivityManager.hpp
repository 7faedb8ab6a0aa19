#pragma once
// Nook::ActivityManager: the environment scene's level table. It shows the one activity that
// "Activity" selects and completes, fails, advances and unlocks levels.
//
// The instance is the one claimed at creation; Instance() never searches.

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <vector>

class TaskManager;

namespace Nook {

class Activity;

// One row of the level table.
struct ActivityData {
    int LevelIndex = 0;                 // the value of "Activity" that selects this row
    platform::Ref<Activity> m_Activity; // must be set
    static void Describe(platform::TypeInfo<ActivityData>& t);
};

class ActivityManager : public platform::Behaviour, public SingleInstance<ActivityManager> {
  public:
    static void Describe(platform::TypeInfo<ActivityManager>& t);
    static ActivityManager* Instance() { return Claimed(); }

    std::vector<ActivityData> Activity;            // the level table, scanned in order
    platform::Ref<Nook::Activity> currentActivity; // shown by the last NextActivity; none at start

    void Awake() override { Claim(this); }

    void NextActivity();
    void Init();
    void CurrentActivityComplete();
    void CurrentActivityFailed();
    void Next();              // "Activity" + 1
    void NexActivityUnlock(); // "UnlockLevel" + 1 when "Activity" is the highest unlocked
    void timescale(float t);

    // The current activity's task manager, for the code that counts tasks; null, with one
    // warning naming what is missing, when there is no manager, no current activity or no
    // task manager on it.
    static ::TaskManager* CurrentTasks();
};

} // namespace Nook
