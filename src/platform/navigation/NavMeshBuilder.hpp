#pragma once
// NavMeshBuilder: Recast's voxel pipeline, from triangles to one Detour tile.

#include "platform/navigation/NavMeshGeometry.hpp"
#include "platform/navigation/NavMeshSettings.hpp"

#include <memory>
#include <string>

class dtNavMesh;

namespace platform {

struct DetourMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourMeshDeleter>;

struct NavMeshBuildResult {
    DetourMeshPtr Mesh; // null when nothing walkable was found or the build failed
    int PolygonCount = 0;
    std::string Error; // why the build failed; empty for success or an empty mesh
};

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

} // namespace platform
