/*
 * Ties nodes to the bones of an animated character and fades the weights of IK solvers.
 * MakeBoneChild reparents once and lets the hierarchy carry the node, while TransformPositionLerp
 * chases the bone in Update after StartLerp has switched it on. Both can take the player's
 * animator from the game manager and then keep it. LerpValue runs its fades as routines that write
 * straight into a solver's weight.
 */
#include "core/BoneFollowers.hpp"

#include "core/GameManager.hpp"
#include "platform/object/GameObject.hpp"

#include <algorithm>

namespace Nook {

void MakeBoneChild::Describe(platform::TypeInfo<MakeBoneChild>& t) {
    t.Field("IsPlayer", &MakeBoneChild::IsPlayer);
    t.Field("m_Animator", &MakeBoneChild::m_Animator);
    t.Field("BoneToFollow", &MakeBoneChild::BoneToFollow);
    t.Field("PositionRef", &MakeBoneChild::PositionRef);
    t.Operation<&MakeBoneChild::MakeChild>("MakeChild");
}

void MakeBoneChild::MakeChild() {
    if (IsPlayer && !m_Animator)
        if (GameManager* gm = GameManager::Instance(); gm && gm->Player)
            m_Animator = gm->Player->gameObject().GetComponentInChildren<platform::Animator>();
    if (!m_Animator) return;
    platform::Transform* bone = m_Animator->GetBoneTransform(BoneToFollow);
    if (!bone) return;
    transform().SetParent(bone, true);
    // The values of PositionRef's pose are used as the pose relative to the bone. Without a
    // PositionRef the node keeps its world pose.
    if (PositionRef) transform().SetLocalPose(PositionRef->Position(), PositionRef->Rotation());
}

void TransformPositionLerp::Describe(platform::TypeInfo<TransformPositionLerp>& t) {
    t.Field("IsPlayer", &TransformPositionLerp::IsPlayer);
    t.Field("MakeChild", &TransformPositionLerp::MakeChild);
    t.Field("MakeChildOfBone", &TransformPositionLerp::MakeChildOfBone);
    t.Field("m_Animator", &TransformPositionLerp::m_Animator);
    t.Field("BoneToFollow", &TransformPositionLerp::BoneToFollow);
    t.Field("PositionOffset", &TransformPositionLerp::PositionOffset);
    t.Field("RotationOffset", &TransformPositionLerp::RotationOffset);
    t.Field("LerpPosition", &TransformPositionLerp::LerpPosition);
    t.Field("speed", &TransformPositionLerp::speed);
    t.Operation<&TransformPositionLerp::StartLerp>("StartLerp");
}

void TransformPositionLerp::StartLerp(bool value) {
    if (IsPlayer && !m_Animator)
        if (GameManager* gm = GameManager::Instance()) m_Animator = gm->animator;
    LerpPosition = value;
    if (MakeChild) {
        if (value) {
            // Remembered so that StartLerp(false) can put the node back under the parent it had.
            currentParent = transform().Parent();
            if (m_Animator) transform().SetParent(&m_Animator->transform(), true);
        } else if (currentParent) {
            transform().SetParent(currentParent.Get(), true);
        }
    }
    // Runs after the MakeChild step, so with both flags set the bone ends up as the parent.
    if (MakeChildOfBone && m_Animator)
        if (platform::Transform* bone = m_Animator->GetBoneTransform(BoneToFollow))
            transform().SetParent(bone, true);
    // Restarts the ramp in Update, so that each new chase eases in again.
    speed = 0.0f;
    PositionLerpTimer = 0.0f;
}

void TransformPositionLerp::Update() {
    if (!m_Animator || !LerpPosition) return;
    platform::Transform* bone = m_Animator->GetBoneTransform(BoneToFollow);
    if (!bone) return;
    const float dt = platform::Engine::Current().GetTime().DeltaTime();
    PositionLerpTimer += dt;
    // The rate climbs to 1000 over the first second and then stays there. At 60 frames a second
    // the blend below is about 0.28, 0.56 and 0.83 in the first three frames and is clamped to 1
    // from the fourth, when the node sits on its target.
    if (PositionLerpTimer < 100.0f) speed = 1000.0f * std::clamp(PositionLerpTimer, 0.0f, 1.0f);
    platform::Transform& t = transform();
    // The offset is turned by the node's own rotation from before this update, as the new one is
    // set last.
    const glm::vec3 target = bone->Position() + t.Rotation() * PositionOffset;
    t.SetPosition(glm::mix(t.Position(), target, std::clamp(dt * speed, 0.0f, 1.0f)));
    // The rotation follows the animator's node, not the bone, so the bone's own turning does not
    // tilt this node.
    t.SetRotation(m_Animator->transform().Rotation() * platform::QuatFromEuler(RotationOffset));
}

} // namespace Nook

void LerpValue::Describe(platform::TypeInfo<LerpValue>& t) {
    t.Field("IK", &LerpValue::IK);
    t.Field("Duration", &LerpValue::Duration);
    // The casts pick one overload each; the overloads share a name and differ only in their
    // argument types.
    t.Operation<static_cast<void (LerpValue::*)(int, int)>(&LerpValue::Lerp)>("Lerp");
    t.Operation<static_cast<void (LerpValue::*)(platform::LookAtIK*)>(&LerpValue::Lerp)>("Lerp");
    t.Operation<static_cast<void (LerpValue::*)(platform::FullBodyBipedIK*)>(&LerpValue::Lerp)>("Lerp");
    t.Operation<static_cast<void (LerpValue::*)(platform::LookAtIK*)>(&LerpValue::Unlerp)>("Unlerp");
    t.Operation<static_cast<void (LerpValue::*)(platform::FullBodyBipedIK*)>(&LerpValue::Unlerp)>("Unlerp");
}

// `weight` points into the solver that `owner` refers to, so the pointer is good only while
// `owner` is. A Duration of zero or less writes nothing and leaves the weight as it was.
platform::Routine LerpValue::Fade(float* weight, platform::Ref<platform::Behaviour> owner, float from,
                                  float to) {
    float timer = 0.0f;
    while (timer < Duration) {
        // Advanced before the write, so the last step lands exactly on `to`: with Duration 1 and
        // 0.25 s frames, a fade from 0 to 1 writes 0.25, 0.5, 0.75 and 1.
        timer += platform::Engine::Current().GetTime().DeltaTime();
        if (!owner) co_return; // the solver is gone
        *weight = from + (to - from) * std::clamp(timer / Duration, 0.0f, 1.0f);
        co_await platform::NextFrame();
    }
}

void LerpValue::Lerp(int start, int end) {
    if (IK) StartRoutine(Fade(&IK->Weight, IK.Get(), static_cast<float>(start), static_cast<float>(end)));
}
// The solver overloads run between fixed ends, 0 to 1 here and 1 to 0 in Unlerp, whatever weight
// the solver has at that moment.
void LerpValue::Lerp(platform::LookAtIK* ik) {
    if (ik) StartRoutine(Fade(&ik->Weight, ik, 0.0f, 1.0f));
}
void LerpValue::Lerp(platform::FullBodyBipedIK* ik) {
    if (ik) StartRoutine(Fade(&ik->Weight, ik, 0.0f, 1.0f));
}
void LerpValue::Unlerp(platform::LookAtIK* ik) {
    if (ik) StartRoutine(Fade(&ik->Weight, ik, 1.0f, 0.0f));
}
void LerpValue::Unlerp(platform::FullBodyBipedIK* ik) {
    if (ik) StartRoutine(Fade(&ik->Weight, ik, 1.0f, 0.0f));
}
