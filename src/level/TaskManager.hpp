#pragma once
// TaskManager: counts the current activity's completed tasks and runs the level-complete and
// level-failed sequences. Each activity has its own, on the object its TaskManager names.

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

class TaskManager : public platform::Behaviour {
  public:
    static constexpr float LevelEndDelay = 5.0f; // seconds (scaled) before either level end acts

    static void Describe(platform::TypeInfo<TaskManager>& t);

    int TaskRequired = 0;                  // tasks that complete the activity
    int TaskCompleted = 0;                 // only grows; a reload of the play scene starts it again
    platform::EventList OnCompleteEvent;   // after a task while more remain
    platform::EventList OnAllTaskcomplete; // after the task that reaches TaskRequired

    void Start() override;

    void CheckProgress(); // one task done
    // The final check: completes the level while the request is "sleep", fails it otherwise.
    void CheckAllTaskComplete();
    platform::Routine LevelComplete();
    platform::Routine LevelFailed();
};
