/*
 * Lists the component's agent and voxel size fields for the type registry, pairing each text name
 * with the member that holds its value.
 */
#include "platform/navigation/NavMeshSettings.hpp"

namespace platform {

void NavMeshSettings::Describe(TypeInfo<NavMeshSettings>& t) {
    t.Field("AgentRadius", &NavMeshSettings::AgentRadius);
    t.Field("AgentHeight", &NavMeshSettings::AgentHeight);
    t.Field("AgentClimb", &NavMeshSettings::AgentClimb);
    t.Field("AgentSlope", &NavMeshSettings::AgentSlope);
    t.Field("CellSize", &NavMeshSettings::CellSize);
    t.Field("CellHeight", &NavMeshSettings::CellHeight);
}

} // namespace platform
