#pragma once
// Nook::Grounder: a shared ground probe made of several downward rays. It decides whether a
// character stands on the ground and, as a side effect, sets the character's height (and
// tilt, with HandleRotation) from what the rays hit. One asset serves many characters and
// keeps no per-character state.

#include "platform/object/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace Nook {

class CharacterController;

class Grounder {
  public:
    bool HandleRotation = false;
    float PositionSpeed = 15.0f;              // 1/s, exponential height snap
    float RotationSpeed = 3.0f;               // 1/s, tilt interpolation
    std::vector<glm::vec3> GroundCheckOffset; // ray origins, character-local
    bool Debuging = false;

    static void Describe(platform::TypeInfo<Grounder>& t);

    // Casts the rays from m_GroundCheckDistance above the character's origin, each
    // m_GroundCheckDistance + m_GroundCheckDistanceOffset long, against GroundMask (triggers
    // ignored). Returns whether any hit; then damps the height towards the average of the
    // hits, where the character's own height and every missed ray count as samples at the
    // current height.
    bool Grounded(platform::Transform& m_Transform, float m_GroundCheckDistance,
                  float m_GroundCheckDistanceOffset, platform::LayerMask GroundMask,
                  CharacterController* m_CharacterController) const;
};

} // namespace Nook
