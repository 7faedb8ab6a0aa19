#pragma once
// TaskManager: counts the current activity's completed tasks and runs the level-complete and
// level-failed sequences; its countdown shows minutes and seconds.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class TaskManager : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<TaskManager>& t);

    void CheckProgress();        // one task done
    void CheckAllTaskComplete(); // the final check (passes only while the request is "sleep")
};
