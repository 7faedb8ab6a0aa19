#include "npc/AIConditions.hpp"

#include "npc/AIController.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

#include <cmath>

namespace Nook {

using namespace platform;

namespace {

// Starts a cross-fade to `state` unless it already plays on layer 0.
void CrossFadeUnlessPlaying(AIController& c, const std::string& state) {
    if (!c.m_Animator || c.m_Animator->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
    c.m_Animator->CrossFade(state, 0.1f);
}

} // namespace

void LookForPlayerCondition::Describe(TypeInfo<LookForPlayerCondition>& t) {
    t.Field("DetectAnimationState", &LookForPlayerCondition::DetectAnimationState);
    t.Field("DetectFromBackAnimationState", &LookForPlayerCondition::DetectFromBackAnimationState);
    t.Field("LookingAroundAnimationBoolName", &LookForPlayerCondition::LookingAroundAnimationBoolName);
    t.Field("viewRadius", &LookForPlayerCondition::viewRadius);
    t.Field("hearCloseRadius", &LookForPlayerCondition::hearCloseRadius);
    t.Field("hearFarRadius", &LookForPlayerCondition::hearFarRadius);
    t.Field("viewAngle", &LookForPlayerCondition::viewAngle);
    t.Field("ViewGizmozColor", &LookForPlayerCondition::ViewGizmozColor);
    t.Field("HearCloseGizmozColor", &LookForPlayerCondition::HearCloseGizmozColor);
    t.Field("HearFarGizmozColor", &LookForPlayerCondition::HearFarGizmozColor);
}

namespace {

// Whether the sight line from his eyes meets her detection box before anything solid. The box
// sits on the ignore-ray-cast layer, so that her own crosshair and camera see through it, and
// the line looks through trigger volumes and his own body. It runs the whole way from his
// eyes to her, not just the distance between their feet, which from eye height ends short of
// her.
bool SeesDetectionBox(const AIController& c, const glm::vec3& eyes, const glm::vec3& dir, float length) {
    for (const RaycastHit& hit :
         Physics::RaycastAll(eyes, dir, length, Physics::AllLayers, QueryTriggerInteraction::Collide)) {
        if (!hit.Collider) continue;
        const GameObject& o = hit.Collider->gameObject();
        if (o.CompareTag("PlayerDetectionBox")) return true;
        if (hit.Collider->IsTrigger || hit.Collider->transform().IsChildOf(c.transform())) continue;
        return false;
    }
    return false;
}

} // namespace

bool LookForPlayerCondition::Condition(AIController& c) const {
    const float d = c.DistanceToPlayer();
    if (!(d < viewRadius)) return false;
    const glm::vec3 eyes = c.Eyes ? c.Eyes->transform().Position() : c.transform().Position();
    const glm::vec3 toPlayer = c.Player->transform().Position() - eyes;
    const float length = glm::length(toPlayer);
    const glm::vec3 dir = length > 0.0f ? toPlayer / length : c.transform().Forward();
    const float cosine = glm::clamp(glm::dot(c.transform().Forward(), dir), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    if (angle < viewAngle * 0.5f) {
        if (SeesDetectionBox(c, eyes, dir, length)) {
            if (c.m_Animator) c.m_Animator->SetBool(LookingAroundAnimationBoolName, false);
            CrossFadeUnlessPlaying(c, DetectAnimationState);
            return true;
        }
        return false;
    }
    if (c.m_Animator) c.m_Animator->SetBool(LookingAroundAnimationBoolName, d < hearFarRadius);
    if (d < hearCloseRadius) {
        CrossFadeUnlessPlaying(c, DetectFromBackAnimationState);
        if (c.m_Animator) c.m_Animator->SetBool(LookingAroundAnimationBoolName, false);
        return true;
    }
    return false;
}

void ChaseCondition::Describe(TypeInfo<ChaseCondition>& t) {
    t.Field("TargetLostAnimationState", &ChaseCondition::TargetLostAnimationState);
    t.Field("ChaseRadius", &ChaseCondition::ChaseRadius);
    t.Field("GizmozColor", &ChaseCondition::GizmozColor);
}

bool ChaseCondition::Condition(AIController& c) const {
    if (c.DistanceToPlayer() < ChaseRadius) return true;
    CrossFadeUnlessPlaying(c, TargetLostAnimationState);
    return false;
}

void TargetCaughtCondition::Describe(TypeInfo<TargetCaughtCondition>& t) {
    t.Field("CaughtRadius", &TargetCaughtCondition::CaughtRadius);
    t.Field("GizmozColor", &TargetCaughtCondition::GizmozColor);
}

bool TargetCaughtCondition::Condition(AIController& c) const {
    return c.DistanceToPlayer() < CaughtRadius;
}

} // namespace Nook
