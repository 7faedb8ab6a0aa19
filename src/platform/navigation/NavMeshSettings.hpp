#pragma once
// NavMeshSettings: the walking agent the scene's navmesh is built for. One per scene that
// wants a navmesh; when several loaded scenes carry one, the first in scene order wins (an
// environment beside the play scene brings its own). Without any, the defaults apply.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

// The numbers a build uses.
struct NavMeshBuildSettings {
    float AgentRadius = 0.3f; // metres kept clear of walls and obstacles
    float AgentHeight = 1.8f; // metres of headroom a walkable floor needs
    float AgentClimb = 0.3f;  // metres of step that can be walked up
    float AgentSlope = 45.0f; // degrees, steepest walkable slope
    float CellSize = 0.1f;    // metres, horizontal voxel size of the build
    float CellHeight = 0.05f; // metres, vertical voxel size of the build
};

class NavMeshSettings : public Component {
  public:
    float AgentRadius = NavMeshBuildSettings{}.AgentRadius;
    float AgentHeight = NavMeshBuildSettings{}.AgentHeight;
    float AgentClimb = NavMeshBuildSettings{}.AgentClimb;
    float AgentSlope = NavMeshBuildSettings{}.AgentSlope;
    float CellSize = NavMeshBuildSettings{}.CellSize;
    float CellHeight = NavMeshBuildSettings{}.CellHeight;

    static void Describe(TypeInfo<NavMeshSettings>& t);
    NavMeshBuildSettings Build() const {
        return {AgentRadius, AgentHeight, AgentClimb, AgentSlope, CellSize, CellHeight};
    }
};

} // namespace platform
