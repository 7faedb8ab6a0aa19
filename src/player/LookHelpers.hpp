#pragma once
// Components that turn heads, bodies and hands and play named animator states:
//  - Nook::StateIK puts the hands on targets (full-body solver effectors and finger posers)
//    while an authored action runs.
//  - Nook::LookAtIKHandler fades the player's head look-at in while the camera is behind her
//    and she is not running, and out otherwise.
//  - FollowHead, LookAtCamera, HouseLookAt, CrossFadeAnimation and poses: scene utilities.

#include "core/ActionTrigger.hpp"
#include "core/BoneFollowers.hpp"
#include "core/CallbackList.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/FullBodyBipedIK.hpp"
#include "platform/animation/HandPoser.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class StateIK : public IkSwitch {
  public:
    static void Describe(platform::TypeInfo<StateIK>& t);

    bool Manual = true; // false: enabling applies the hand state, disabling releases it
    bool IsPlayer = false;
    platform::Ref<platform::FullBodyBipedIK> Body;
    bool EffectPostion = true;
    bool EffectRotation = false;
    platform::Ref<platform::Transform> RightHand;
    platform::Ref<platform::Transform> LeftHand;
    platform::Ref<platform::HandPoser> RightHandPoser;
    platform::Ref<platform::HandPoser> LeftHandPoser;
    platform::Ref<platform::Transform> RightHandPoseTransfrom;
    platform::Ref<platform::Transform> LeftHandPoseTransForm;
    platform::Ref<TransformPositionLerp> m_lerp;

    void OnEnable() override {
        if (!Manual) SetIk(true);
    }
    void OnDisable() override {
        if (!Manual) SetIk(false);
    }
    void SetIk(bool status) override;
};

class LookAtIKHandler : public platform::Behaviour, public IUpdateOptimizer {
  public:
    static void Describe(platform::TypeInfo<LookAtIKHandler>& t);

    platform::Ref<platform::Camera> camera;
    float viewAngle = 150.0f; // full width in degrees of the frontal cone where the head stays
    platform::Ref<platform::LookAtIK> LIK;
    platform::Ref<platform::Rigidbody> m_RigidBody;
    bool look = false;
    float w = 0.0f;

    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }
    void OnDestroy() override { RemoveUpdate(); }
    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override { Handler(); }
    void Handler();

  private:
    bool joined = false;
};

} // namespace Nook

class FollowHead : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<FollowHead>& t);
    platform::Ref<platform::Transform> ObjectToFollow;
    void Update() override;
};

class LookAtCamera : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<LookAtCamera>& t);
    platform::Ref<platform::Camera> lookAtCamera; // empty: the main camera
    bool lookOnlyOnAwake = false;
    void Start() override;
    void Update() override;
};

class HouseLookAt : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<HouseLookAt>& t);
    platform::Ref<platform::Transform> Target; // found at start: the object tagged "Player"
    void Start() override;
    void Update() override;
};

class CrossFadeAnimation : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<CrossFadeAnimation>& t);
    platform::Ref<platform::Animator> anim;
    float delayTime = 0.25f; // seconds of the cross-fade
    void Start() override;
    void PlayString(const std::string& str);
};

class poses : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<poses>& t);
    int pose = 0; // 0 or less: a random pose from 1 to 11
    void Start() override;
};
