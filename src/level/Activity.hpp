#pragma once
// Nook::Activity: one level of the game in the environment scene: its start marker, reward,
// task manager and the start, completion and failure reactions authored in the scene.
//
// An activity hides its own object at creation; the activity manager shows the one that
// "Activity" selects, and being shown starts it: the player goes to the start marker, the
// start is reported, and after OnInitDelayTimer seconds OnInit runs.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

class TaskManager;

namespace Nook {

class UIManager;

class Activity : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Activity>& t);

    platform::Ref<platform::Transform> PlayerInitPosition; // none: the player stays where it is
    int Cash = 100;                                        // reward shown on the mission-complete panel
    float OnInitDelayTimer = 0.0f;                         // seconds (scaled) from shown to OnInit
    platform::EventList OnInit;
    platform::EventList OnComplete;
    platform::EventList OnFailed;
    platform::Ref<platform::GameObject> TaskManager; // carries this activity's ::TaskManager
    platform::Ref<UIManager> UI;                     // looked up each time the activity is shown

    void Awake() override;
    void OnEnable() override;

    void Init();
    void OnActivityInit();
    platform::Routine OnActivityInitIEnumerator(float timer);
    void ActivityComplete();
    void ActivityComplete(float delay);
    platform::Routine OnComlpleteIEnumerator(float delay);
    void ActivityFailed();

    // The ::TaskManager on the TaskManager object; null (with one warning) when there is none.
    ::TaskManager* Tasks() const;

    // Won or lost: the first of the two stands until the activity is shown again.
    bool Ended() const { return ended; }

  private:
    bool ended = false;
    void Report(const char* suffix) const;
};

} // namespace Nook
