#pragma once
// NavMeshPath: the result of a path query, the corner points of the shortest walkable route
// (start first) and how the query succeeded.

#include <glm/glm.hpp>

#include <vector>

namespace platform {

enum class NavMeshPathStatus {
    PathComplete, // the path ends at the destination
    PathPartial,  // the destination cannot be reached; the path ends as close to it as it can
    PathInvalid,  // no path: the start is off the mesh, or there is no mesh
};

struct NavMeshPath {
    std::vector<glm::vec3> Corners; // world space, metres; empty when Status is PathInvalid
    NavMeshPathStatus Status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() { Corners.clear(); }
    // Sum of the straight segments between the corners, metres.
    float Length() const;
};

} // namespace platform
