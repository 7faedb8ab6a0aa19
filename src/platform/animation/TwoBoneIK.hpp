#pragma once
// Analytic two-bone solve (shoulder-elbow-hand, hip-knee-foot): bends the middle joint so
// the chain spans the distance to the target, then swings the chain onto it. A target out
// of reach straightens the chain towards it.

#include "platform/object/Transform.hpp"

#include <glm/glm.hpp>

namespace platform {

// `bendHint` (world direction) picks the bending plane when the chain is straight; otherwise
// the chain keeps bending in its current plane.
void SolveTwoBone(Transform& upper, Transform& middle, Transform& end, const glm::vec3& target,
                  const glm::vec3& bendHint);

// Remembers the local rotation a solver found and the one it wrote, so that a bone nothing
// else moves is put back before the next solve instead of drifting.
class SolvedBone {
  public:
    void Begin(Transform& bone);
    void End(Transform& bone);

  private:
    glm::quat before{1, 0, 0, 0};
    glm::quat written{1, 0, 0, 0};
    bool valid = false;
};

} // namespace platform
