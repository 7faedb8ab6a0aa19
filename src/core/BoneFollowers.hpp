#pragma once
// Components that attach objects to a humanoid's bones and fade inverse-kinematics solvers,
// driven by scene events:
//  - Nook::MakeBoneChild parents its object under a bone, posed by a reference node.
//  - Nook::TransformPositionLerp makes its object glide onto a bone and follow it.
//  - LerpValue fades the overall weight of a look-at or full-body solver over Duration.

#include "platform/animation/Animator.hpp"
#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/animation/HumanBodyBones.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"

namespace Nook {

class MakeBoneChild : public platform::Behaviour {
  public:
    bool IsPlayer = false;
    platform::Ref<platform::Animator> m_Animator;
    platform::HumanBodyBones BoneToFollow = platform::HumanBodyBones::RightHand;
    platform::Ref<platform::Transform> PositionRef;

    static void Describe(platform::TypeInfo<MakeBoneChild>& t);
    void MakeChild();
};

class TransformPositionLerp : public platform::Behaviour {
  public:
    bool IsPlayer = false;
    bool MakeChild = false;
    bool MakeChildOfBone = false;
    platform::Ref<platform::Animator> m_Animator;
    platform::HumanBodyBones BoneToFollow = platform::HumanBodyBones::RightHand;
    glm::vec3 PositionOffset{0.0f}; // in the object's own current orientation
    glm::vec3 RotationOffset{0.0f}; // Euler degrees after the animator root's rotation
    bool LerpPosition = false;
    float PositionLerpTimer = 0.0f; // seconds since following last started
    platform::Ref<platform::Transform> currentParent;
    float speed = 5.0f;

    static void Describe(platform::TypeInfo<TransformPositionLerp>& t);
    void StartLerp(bool value);
    void Update() override;
};

} // namespace Nook

class LerpValue : public platform::Behaviour {
  public:
    platform::Ref<platform::LookAtIK> IK;
    float Duration = 0.5f; // seconds of every fade

    static void Describe(platform::TypeInfo<LerpValue>& t);
    void Lerp(int start, int end);
    void Lerp(platform::LookAtIK* ik);
    void Lerp(platform::FullBodyBipedIK* ik);
    void Unlerp(platform::LookAtIK* ik);
    void Unlerp(platform::FullBodyBipedIK* ik);

  private:
    // One fade: the weight goes from `from` to `to`, written every frame; the last write is
    // exactly `to`.
    platform::Routine Fade(float* weight, platform::Ref<platform::Behaviour> owner, float from, float to);
};
