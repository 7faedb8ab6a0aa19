#pragma once
// Nook::ActionTrigger: makes a humanoid character perform a named animation action (the
// animator state of the same name), optionally snapping or gliding it onto a spot while the
// action begins, with scene reactions when the action starts and stops.

#include "core/AnimationEventTriggers.hpp"
#include "core/CallbackList.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class HumanoidBehavior;

// A hand-placement state switched with an action; the inverse-kinematics helpers derive from it.
class IkSwitch : public platform::Behaviour {
  public:
    virtual void SetIk(bool status) = 0;
};

class ActionTrigger : public platform::Behaviour, public IUpdateOptimizer {
  public:
    bool IsPlayer = false;
    std::string ActionToPerform = "None";
    platform::Ref<HumanoidBehavior> Behavior;
    platform::Ref<AnimationEventTriggers> AnimationEvents;
    platform::Ref<platform::Transform> TeleportPosition;
    bool Lerp = false;
    float LerpSpeed = 2.0f; // glide rate per second
    platform::Ref<IkSwitch> Ik;
    platform::EventList OnActionStart;
    platform::EventList OnActionStop;
    float PositionSetTimer = 0.5f;  // seconds a snap is held
    float PositionLerpTimer = 2.0f; // seconds a glide lasts
    bool PositionSet = false;
    float timer = 0.0f; // seconds since the move began

    static void Describe(platform::TypeInfo<ActionTrigger>& t);

    void SetAction();
    void StopAction();
    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override;
    // An inactive trigger holds no one on a spot: deactivating it ends the move (SetAction
    // starts it again), and it joins the per-frame list only while active and enabled.
    void OnDisable() override { RemoveUpdate(); }
    void OnDestroy() override { RemoveUpdate(); }

    bool InUpdateList() const { return joined; }

  private:
    bool joined = false;
};

} // namespace Nook
