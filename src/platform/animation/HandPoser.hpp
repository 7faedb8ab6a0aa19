#pragma once
// HandPoser: copies a held pose onto a hand after animation: every bone below this object
// takes the local rotation of the bone of the same name below PoseRoot (a posed copy of the
// hand, such as fingers curled round a bottle), blended by Weight. Runs in the look stage,
// after the body solvers have placed the arm.

#include "platform/animation/IKSolver.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <vector>

namespace platform {

class HandPoser : public IKSolver {
  public:
    Ref<Transform> PoseRoot; // null: the hand keeps its animated pose
    float Weight = 1.0f;     // 0..1

    HandPoser() = default;
    HandPoser(const HandPoser& other) : IKSolver(other), PoseRoot(other.PoseRoot), Weight(other.Weight) {}
    static void Describe(TypeInfo<HandPoser>& t);

    Stage SolverStage() const override { return Stage::Look; }
    void Solve() override;
};

} // namespace platform
