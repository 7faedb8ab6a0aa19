#pragma once
// FullBodyBipedIK: reaches the figure's hands towards effector targets after animation with
// an analytic two-bone arm solve. Weight scales every effector (game code fades it); each
// effector has its own position and rotation weights. Body, spine and feet are not moved yet.

#include "platform/animation/IKSolver.hpp"
#include "platform/animation/TwoBoneIK.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

struct HandEffector {
    Ref<Transform> Target; // null: Position and Rotation below (world space)
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1, 0, 0, 0};
    float PositionWeight = 0.0f; // 0..1
    float RotationWeight = 0.0f; // 0..1
    static void Describe(TypeInfo<HandEffector>& t);
};

class FullBodyBipedIK : public IKSolver {
  public:
    float Weight = 1.0f; // 0..1, overall
    HandEffector LeftHand;
    HandEffector RightHand;

    FullBodyBipedIK() = default;
    FullBodyBipedIK(const FullBodyBipedIK& other)
        : IKSolver(other), Weight(other.Weight), LeftHand(other.LeftHand), RightHand(other.RightHand) {}
    static void Describe(TypeInfo<FullBodyBipedIK>& t);

    Stage SolverStage() const override { return Stage::Body; }
    void Solve() override;

  private:
    struct Arm {
        SolvedBone Upper, Lower, Hand;
    };
    void SolveArm(HandEffector& effector, Arm& arm, HumanBodyBones upper, HumanBodyBones lower,
                  HumanBodyBones hand);
    Arm left, right;
};

} // namespace platform
