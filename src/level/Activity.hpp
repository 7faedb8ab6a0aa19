#pragma once
// Nook::Activity: one level of the game in the environment scene: its start marker, reward,
// task manager and the start, completion and failure reactions authored in the scene.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

class Activity : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Activity>& t);

    int Cash = 100;                                  // reward shown on the mission-complete panel
    platform::Ref<platform::GameObject> TaskManager; // carries this activity's ::TaskManager

    void ActivityComplete();
    void ActivityComplete(float delay);
    void ActivityFailed();
    void OnActivityInit();
};

} // namespace Nook
