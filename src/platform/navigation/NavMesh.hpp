#pragma once
// NavMesh: path queries on the navmesh of the running engine (see NavMeshWorld), for game
// code that has no engine at hand.

#include "platform/navigation/NavMeshPath.hpp"

#include <glm/glm.hpp>

namespace platform {

class NavMesh {
  public:
    // Fills `path` with the corners from `from` to `to` (start first, both ends snapped onto
    // the mesh). True when a complete or partial path was found; false, with an empty corner
    // list and PathInvalid, when `from` is off the mesh or there is no mesh.
    static bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    // The nearest point of the mesh within `maxDistance` metres of `position`.
    static bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& onMesh);
};

} // namespace platform
