/*
 * Holds small, independent scene components for hand and head IK, following, facing and animator
 * control. StateIK works on request: one SetIk call switches hand targets, weights and finger
 * poses together. LookAtIKHandler works over time, joining the game manager's tick and fading a
 * look weight. The remaining components act in Start, in Update or when PlayString is called, and
 * depend only on their own fields and the objects these refer to.
 */
#include "player/LookHelpers.hpp"

#include "core/GameManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/gtx/vector_angle.hpp>

#include <algorithm>
#include <random>

namespace Nook {

void StateIK::Describe(platform::TypeInfo<StateIK>& t) {
    t.Field("Manual", &StateIK::Manual);
    t.Field("IsPlayer", &StateIK::IsPlayer);
    t.Field("Body", &StateIK::Body);
    t.Field("EffectPostion", &StateIK::EffectPostion);
    t.Field("EffectRotation", &StateIK::EffectRotation);
    t.Field("RightHand", &StateIK::RightHand);
    t.Field("LeftHand", &StateIK::LeftHand);
    t.Field("RightHandPoser", &StateIK::RightHandPoser);
    t.Field("LeftHandPoser", &StateIK::LeftHandPoser);
    t.Field("RightHandPoseTransfrom", &StateIK::RightHandPoseTransfrom);
    t.Field("LeftHandPoseTransForm", &StateIK::LeftHandPoseTransForm);
    t.Field("m_lerp", &StateIK::m_lerp);
    t.Operation<&StateIK::SetIk>("SetIk");
}

void StateIK::SetIk(bool status) {
    if (!m_lerp) m_lerp = GetComponent<TransformPositionLerp>();
    // A Body that is already set wins; the game manager's solver only fills an empty one, and this
    // must happen before the hands are driven.
    if (IsPlayer && !Body)
        if (GameManager* gm = GameManager::Instance()) Body = gm->Body;
    if (m_lerp) m_lerp->StartLerp(status);
    const float x = status ? 1.0f : 0.0f;
    auto drive = [&](platform::Transform* target,
                     platform::HandEffector platform::FullBodyBipedIK::*effector) {
        // A hand without a target is left as it is, so one StateIK can drive a single hand.
        if (!target) return;
        if (!Body) {
            platform::LogWarning("StateIK on '" + gameObject().Name() +
                                 "': a hand target but no full-body solver");
            return;
        }
        platform::HandEffector& e = Body.Get()->*effector;
        // The target is set when switching off too; it is the weight of 0 that releases the hand.
        // A channel whose Effect flag is off keeps its weight.
        e.Target = target;
        if (EffectPostion) e.PositionWeight = x;
        if (EffectRotation) e.RotationWeight = x;
    };
    drive(LeftHand.Get(), &platform::FullBodyBipedIK::LeftHand);
    drive(RightHand.Get(), &platform::FullBodyBipedIK::RightHand);
    auto pose = [&](platform::HandPoser* poser, platform::Transform* root) {
        if (!poser) return;
        // Switching off clears the pose root as well as disabling the poser.
        poser->PoseRoot = status ? root : nullptr;
        poser->SetEnabled(status);
    };
    pose(RightHandPoser.Get(), RightHandPoseTransfrom.Get());
    pose(LeftHandPoser.Get(), LeftHandPoseTransForm.Get());
}

void LookAtIKHandler::Describe(platform::TypeInfo<LookAtIKHandler>& t) {
    t.Field("camera", &LookAtIKHandler::camera);
    t.Field("viewAngle", &LookAtIKHandler::viewAngle);
    t.Field("LIK", &LookAtIKHandler::LIK);
    t.Field("look", &LookAtIKHandler::look);
    t.Field("w", &LookAtIKHandler::w);
}

void LookAtIKHandler::Start() {
    LIK = GetComponent<platform::LookAtIK>();
    if (GameManager* gm = GameManager::Instance(); gm && gm->Player)
        m_RigidBody = gm->Player->gameObject().GetComponent<platform::Rigidbody>();
}

void LookAtIKHandler::AddUpdate() {
    // The joined flag makes repeated calls harmless: the tick is joined once and left once.
    if (joined) return;
    if (GameManager* gm = GameManager::Instance()) {
        gm->m_TickUpdate.Join<&LookAtIKHandler::TickUpdate>(this);
        joined = true;
    }
}

void LookAtIKHandler::RemoveUpdate() {
    if (!joined) return;
    joined = false;
    if (GameManager* gm = GameManager::Claimed()) gm->m_TickUpdate.Leave<&LookAtIKHandler::TickUpdate>(this);
}

void LookAtIKHandler::Handler() {
    if (camera) {
        const glm::vec3 to = camera->transform().Position() - transform().Position();
        // A camera at the same spot gives no direction, so look keeps its previous value.
        if (glm::dot(to, to) > 1e-10f) {
            const float angle = glm::degrees(glm::angle(transform().Forward(), glm::normalize(to)));
            // viewAngle is the full width of a cone around the forward axis. With 90, a camera 60
            // degrees off sets look, and one 30 degrees off clears it.
            look = angle >= viewAngle * 0.5f;
        }
    }
    float goal = look ? 1.0f : 0.0f;
    // Above a speed of 1 the player's movement overrides the camera test and fades the look out.
    if (m_RigidBody && glm::length(m_RigidBody->Velocity()) > 1.0f) {
        goal = 0.0f;
        look = false;
    }
    // The weight moves by 2 per second, so a full fade takes half a second; min and max stop it
    // exactly at the goal.
    const float step = 2.0f * platform::Engine::Current().GetTime().DeltaTime();
    w = goal > w ? std::min(goal, w + step) : std::max(goal, w - step);
    if (LIK) LIK->Weight = w;
}

} // namespace Nook

void FollowHead::Describe(platform::TypeInfo<FollowHead>& t) {
    t.Field("ObjectToFollow", &FollowHead::ObjectToFollow);
}

void FollowHead::Update() {
    if (!ObjectToFollow) return;
    transform().SetLocalPosition(ObjectToFollow->Position());
    transform().SetLocalRotation(ObjectToFollow->Rotation());
}

void LookAtCamera::Describe(platform::TypeInfo<LookAtCamera>& t) {
    t.Field("lookAtCamera", &LookAtCamera::lookAtCamera);
    t.Field("lookOnlyOnAwake", &LookAtCamera::lookOnlyOnAwake);
}

void LookAtCamera::Start() {
    // The main camera is only a fallback, looked up once; Update then uses whatever was found
    // here.
    if (!lookAtCamera) lookAtCamera = platform::Camera::Main();
    if (lookOnlyOnAwake && lookAtCamera) transform().LookAt(lookAtCamera->transform().Position());
}

void LookAtCamera::Update() {
    if (!lookOnlyOnAwake && lookAtCamera) transform().LookAt(lookAtCamera->transform().Position());
}

void HouseLookAt::Describe(platform::TypeInfo<HouseLookAt>& t) {
    t.Field("Target", &HouseLookAt::Target);
}

void HouseLookAt::Start() {
    // A tagged player replaces a Target set beforehand; if none is found, that Target stays.
    if (platform::GameObject* player = world().FindWithTag("Player")) Target = &player->transform();
}

void HouseLookAt::Update() {
    if (Target) transform().LookAt(Target->Position());
}

void CrossFadeAnimation::Describe(platform::TypeInfo<CrossFadeAnimation>& t) {
    t.Field("delayTime", &CrossFadeAnimation::delayTime);
    t.Operation<&CrossFadeAnimation::PlayString>("PlayString");
}

void CrossFadeAnimation::Start() {
    anim = GetComponent<platform::Animator>();
}

void CrossFadeAnimation::PlayString(const std::string& str) {
    // Despite its name, delayTime is the length of the fade in seconds, not a wait before it.
    if (anim) anim->CrossFadeInFixedTime(str, delayTime);
}

void poses::Describe(platform::TypeInfo<poses>& t) {
    t.Field("pose", &poses::pose);
}

void poses::Start() {
    // One generator, seeded on first use, serves all instances, so objects started together still
    // draw different numbers in sequence.
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> draw(1, 11);
    if (pose <= 0) pose = draw(rng);
    // The draw gives 1 to 11, both included. A preset 12 is kept, while 0, negative values and 13
    // upwards are replaced.
    if (pose > 12) pose = draw(rng);
    if (auto* animator = GetComponent<platform::Animator>()) animator->SetInteger("pose", pose);
}
