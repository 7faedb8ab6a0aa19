#pragma once
// IKSolver: a behaviour that adjusts the animated pose in the inverse kinematics phase,
// after every animator of the frame has written its pose. Body solvers run before look
// solvers, so a head turns towards its target from wherever the body ended up.
//
// A solver starts from the pose the animator wrote this frame. When nothing animates its
// bones, it restores the pose it found before its own last change, so a weight below 1 does
// not creep towards the target frame after frame.

#include "platform/animation/BoneMap.hpp"
#include "platform/object/Component.hpp"

namespace platform {

class IKSolver : public Behaviour {
  public:
    enum class Stage { Body, Look };

    IKSolver() = default;
    IKSolver(const IKSolver& other) : Behaviour(other) {}

    void OnEnable() override;
    void OnDisable() override;

    virtual Stage SolverStage() const = 0;
    // Called once per frame in the inverse kinematics phase while enabled.
    virtual void Solve() = 0;

  protected:
    // The figure's bone: through the Animator of this object when there is one (so its
    // avatar map counts), else found by name below this object on first use.
    Transform* Bone(HumanBodyBones bone);

  private:
    friend class AnimationSystem;
    int systemSlot = -1;
    BoneMap ownBones;
    bool ownBonesFound = false;
};

} // namespace platform
