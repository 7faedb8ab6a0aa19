#pragma once
// StateMachineBehaviour: code attached to an animator state. A controller names its type
// and fields ({"type": "MyBehaviour", "Field": 1}); each animator gets its own instance,
// made through the TypeRegistry. Register a derived type with
// registry.Register<MyBehaviour, StateMachineBehaviour>("MyBehaviour").
//
// Callbacks, each frame of the animation phase (see Animator.hpp for the full order):
// OnStateEnter when the state starts playing (a transition into it starts, or Play),
// OnStateUpdate every frame it plays after the frame it entered, OnStateMove every frame
// it plays, after the pose (ApplyRootMotion only decides whether the animator then moves the
// object), OnStateExit when it stops playing (a transition out of it ends, or Play moves
// elsewhere).

#include "platform/object/Object.hpp"

#include <string>

namespace platform {

class Animator;
struct AnimatorState;
struct AnimatorLayer;

// A snapshot of one playing state.
struct AnimatorStateInfo {
    const AnimatorLayer* Layer = nullptr; // null: nothing plays
    const AnimatorState* State = nullptr;
    double NormalizedTime = 0.0; // whole loops plus the fraction of the current one
    float Length = 0.0f;         // seconds of one loop at speed 1
    float Speed = 1.0f;          // the state's speed times its speed parameter
    bool Loop = false;

    // True for the state's name or "<layer name>.<state name>".
    bool IsName(const std::string& name) const;
    bool IsTag(const std::string& tag) const;
    // Empty when nothing plays.
    const std::string& Name() const;
};

class StateMachineBehaviour : public Object {
  public:
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateMove(Animator&, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&, int /*layer*/) {}

    const std::string& ObjectName() const override;
};

} // namespace platform
