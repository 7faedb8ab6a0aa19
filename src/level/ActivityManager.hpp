#pragma once
// Nook::ActivityManager: the environment scene's level table. It shows the one activity that
// "Activity" selects and completes, fails, advances and unlocks levels.

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

class Activity;

class ActivityManager : public platform::Behaviour, public SingleInstance<ActivityManager> {
  public:
    static void Describe(platform::TypeInfo<ActivityManager>& t);

    platform::Ref<Activity> currentActivity; // shown by the last NextActivity; none at start

    void NextActivity();
    void Init();
    void CurrentActivityComplete();
    void CurrentActivityFailed();
    void Next();              // "Activity" + 1
    void NexActivityUnlock(); // "UnlockLevel" + 1 when "Activity" is the highest unlocked
    void timescale(float t);
};

} // namespace Nook
