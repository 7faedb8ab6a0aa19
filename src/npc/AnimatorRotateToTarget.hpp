#pragma once
// Nook::AnimatorRotateToTarget: on an animator state of the non-player character, turns the
// character about its vertical axis towards the player while the state plays, at
// dt * RotationSpeed * Curve(normalised time of the state) of the way each step. The only
// thing that turns the character.
//
// Curve holds (normalised time, factor) keys, linear between them and held past the ends;
// no keys read 1.

#include "platform/animation/StateMachineBehaviour.hpp"
#include "platform/object/Ref.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace Nook {

class AIController;

class AnimatorRotateToTarget : public platform::StateMachineBehaviour {
  public:
    float RotationSpeed = 5.0f;
    std::vector<glm::vec2> Curve;
    platform::Ref<AIController> controller;

    static void Describe(platform::TypeInfo<AnimatorRotateToTarget>& t);
    void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& info,
                      int layer) override;
    void OnStateMove(platform::Animator& animator, const platform::AnimatorStateInfo& info,
                     int layer) override;

    float CurveAt(float time) const;
};

} // namespace Nook
