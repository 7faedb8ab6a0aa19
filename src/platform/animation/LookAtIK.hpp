#pragma once
// LookAtIK: turns the figure's head towards a target after animation, by Weight. The turn
// is limited to MaxAngle away from where the animation points the head (+Z of the head bone).

#include "platform/animation/IKSolver.hpp"
#include "platform/animation/TwoBoneIK.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

class LookAtIK : public IKSolver {
  public:
    Ref<Transform> Target;  // null: the head keeps its animated pose
    float Weight = 1.0f;    // 0..1; game code fades it
    float MaxAngle = 75.0f; // degrees

    LookAtIK() = default;
    LookAtIK(const LookAtIK& other)
        : IKSolver(other), Target(other.Target), Weight(other.Weight), MaxAngle(other.MaxAngle) {}
    static void Describe(TypeInfo<LookAtIK>& t);

    Stage SolverStage() const override { return Stage::Look; }
    void Solve() override;

  private:
    SolvedBone head;
};

} // namespace platform
