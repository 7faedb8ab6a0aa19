#pragma once
// NavMeshWorld: the navmesh of one engine and the crowd that moves its agents, an
// EngineSystem.
//
// The mesh is built from the static colliders of every loaded scene (NavMeshGeometry) for
// the agent of the first NavMeshSettings found. It is built on first use, and built again
// when a scene is loaded or unloaded: the loaded scenes are compared at the start of each
// frame's update (FramePhase::PreUpdate), and a query in between sees a load at once.
// Rebuild() builds now, for code that made geometry by hand.
//
// Agents (NavMeshAgent) register while enabled. Once per frame, in PreUpdate after the check
// above, Detour's crowd steps every agent by the frame's scaled delta; the same frame times
// give the same moves, so headless runs repeat exactly.

#include "platform/navigation/NavMeshBuilder.hpp"
#include "platform/navigation/NavMeshPath.hpp"
#include "platform/navigation/NavMeshSettings.hpp"
#include "platform/runtime/Engine.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtQueryFilter;
class dtCrowd;
typedef unsigned int dtPolyRef;

namespace platform {

class NavMeshAgent;

class NavMeshWorld : public EngineSystem {
  public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    static constexpr int Order = SystemOrder::Physics + 50;
    // The navmesh world of the current engine, created on first use; null without an engine.
    static NavMeshWorld* Current();

    void OnPhase(FramePhase phase) override;
    void OnSceneLoaded(Scene&) override { dirty = true; }

    // Builds the mesh now from what is loaded.
    void Rebuild();
    // True when there is a mesh with at least one polygon (builds first when due).
    bool HasMesh();
    const NavMeshBuildSettings& Settings() const { return settings; }
    int PolygonCount() const { return polygonCount; }
    double LastBuildMilliseconds() const { return buildMilliseconds; }
    // Moves on with every build, so that views of the mesh know when to refresh.
    int BuildCount() const { return buildCount; }

    // See NavMesh::CalculatePath.
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& onMesh);
    // The polygon under `position` within the query box; 0 when none. `snapped` gets the
    // nearest point on it.
    dtPolyRef FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3* snapped);

    // Detour objects, for benchmarks and the debug view; null when there is no mesh.
    const dtNavMesh* DetourMesh();
    dtNavMeshQuery* DetourQuery();
    const dtQueryFilter& Filter() const { return *filter; }
    dtCrowd* Crowd() { return crowd.get(); }

    // The crowd step (also run by OnPhase).
    void StepAgents(float dt);
    const std::vector<NavMeshAgent*>& Agents() const { return agents; }

    // Called by the agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // (Re)places an agent in the crowd at the mesh point nearest its transform.
    void JoinCrowd(NavMeshAgent& agent);

    // Half size of the box that looks for the polygon under a point, metres.
    static constexpr float QueryHalfWidth = 1.0f;
    static constexpr float QueryHalfHeight = 2.0f;

  private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    void EnsureBuilt();
    bool ScenesChanged() const;
    void RememberScenes();

    Engine& engine;
    NavMeshBuildSettings settings;
    DetourMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtQueryFilter> filter;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    std::vector<int> builtScenes; // handles of the loaded scenes the mesh was built from
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshAgent*> stepping; // the step's snapshot, kept so that no frame allocates
    std::vector<dtPolyRef> polys;        // scratch for path queries
    std::vector<float> straight;         // scratch for path queries
    bool dirty = true;
    int polygonCount = 0;
    double buildMilliseconds = 0.0;
    int buildCount = 0;
};

} // namespace platform
