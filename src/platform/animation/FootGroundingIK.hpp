#pragma once
// FootGroundingIK: tilts each foot of the figure to the ground under it, after animation.
// A ray goes down from above each foot; a hit within reach turns the foot (by Weight) so
// that its up axis follows the ground's normal. It runs with the body solvers; a handler
// switches it off while a timeline poses the figure (the cutscene's own feet stay as posed).

#include "platform/animation/IKSolver.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

class FootGroundingIK : public IKSolver {
  public:
    float Weight = 1.0f;   // 0..1
    float Reach = 0.5f;    // metres below the foot a ground is looked for
    float MaxTilt = 30.0f; // degrees a foot turns at most
    int SolvedFrames = 0;  // frames solved (tests and tools watch it run)

    FootGroundingIK() = default;
    FootGroundingIK(const FootGroundingIK& other)
        : IKSolver(other), Weight(other.Weight), Reach(other.Reach), MaxTilt(other.MaxTilt) {}
    static void Describe(TypeInfo<FootGroundingIK>& t);

    Stage SolverStage() const override { return Stage::Body; }
    void Solve() override;
};

} // namespace platform
