#pragma once
// The non-player character's conditions: seeing or hearing the player, keeping her within
// chasing range, and catching her. Distances are between the character's root and the
// player's root, in metres; comparisons are strict.

#include "npc/AIState.hpp"

#include <glm/glm.hpp>

#include <string>

namespace Nook {

// True when she is within viewRadius and inside the view cone with nothing between the eyes
// and her "PlayerDetectionBox", or outside the cone closer than hearCloseRadius. Outside the
// cone the animator's looking-around bool says whether she is within hearFarRadius.
class LookForPlayerCondition : public AICondition {
  public:
    std::string DetectAnimationState = "Detect";
    std::string DetectFromBackAnimationState = "DetectFromBack";
    std::string LookingAroundAnimationBoolName = "LookingAround";
    float viewRadius = 8.0f;      // metres
    float hearCloseRadius = 1.5f; // metres
    float hearFarRadius = 4.0f;   // metres
    float viewAngle = 90.0f;      // degrees, the whole cone
    glm::vec4 ViewGizmozColor{1, 1, 0, 0.3f};
    glm::vec4 HearCloseGizmozColor{1, 0, 0, 0.3f};
    glm::vec4 HearFarGizmozColor{1, 0.5f, 0, 0.3f};

    static void Describe(platform::TypeInfo<LookForPlayerCondition>& t);
    bool Condition(AIController& controller) const override;
};

// True while she is closer than ChaseRadius; otherwise the "target lost" state plays.
class ChaseCondition : public AICondition {
  public:
    std::string TargetLostAnimationState = "TargetLost";
    float ChaseRadius = 5.0f; // metres
    glm::vec4 GizmozColor{1, 0, 1, 0.3f};

    static void Describe(platform::TypeInfo<ChaseCondition>& t);
    bool Condition(AIController& controller) const override;
};

class TargetCaughtCondition : public AICondition {
  public:
    float CaughtRadius = 1.0f; // metres
    glm::vec4 GizmozColor{1, 0, 0, 0.3f};

    static void Describe(platform::TypeInfo<TargetCaughtCondition>& t);
    bool Condition(AIController& controller) const override;
};

} // namespace Nook
