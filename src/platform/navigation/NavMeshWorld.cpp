/*
 * Keeps a Detour mesh, its query object and its crowd as one set, which Rebuild drops and creates
 * together. The dirty flag marks the set as out of date, and EnsureBuilt acts on it just before a
 * query or a crowd step needs the mesh. Path queries snap both ends to polygons, search a corridor
 * of polygons and pull it straight into corners, using scratch buffers that calls on one instance
 * share. Agents are held as plain pointers between AddAgent and RemoveAgent, and a crowdIndex of
 * -1 marks one that has no place in the crowd.
 */
#include "platform/navigation/NavMeshWorld.hpp"

#include "platform/log/Log.hpp"
#include "platform/navigation/NavMesh.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/object/World.hpp"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace platform {

namespace {
// Sizes the scratch buffers and is also the limit handed to Detour, so the two must stay equal.
// Corners take three floats each: 768 for 256.
constexpr int MaxPathPolys = 256;
// Search nodes per query; a search that runs out returns its best path so far, which CalculatePath
// reports as partial.
constexpr int MaxNodes = 2048;
constexpr int MaxAgents = 32;
// The crowd is set up for agents up to this radius, so JoinCrowd caps each agent's radius to it.
constexpr float MaxAgentRadius = 2.0f;
// A snapped destination further than this from the asked one (sideways) is not reached.
constexpr float ReachTolerance = 0.05f;
} // namespace

float NavMeshPath::Length() const {
    // Fewer than two corners leave the loop unentered and give 0.
    float length = 0.0f;
    for (std::size_t i = 1; i < Corners.size(); ++i)
        length += glm::distance(Corners[i - 1], Corners[i]);
    return length;
}

bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    if (NavMeshWorld* nav = NavMeshWorld::Current()) return nav->CalculatePath(from, to, path);
    // Without an engine the caller's path is still reset, so no corners of an earlier query remain
    // in it.
    path.Corners.clear();
    path.Status = NavMeshPathStatus::PathInvalid;
    return false;
}

bool NavMesh::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& onMesh) {
    NavMeshWorld* nav = NavMeshWorld::Current();
    return nav && nav->SamplePosition(position, maxDistance, onMesh);
}

void NavMeshWorld::CrowdDeleter::operator()(dtCrowd* c) const {
    dtFreeCrowd(c);
}
void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMeshWorld::NavMeshWorld(Engine& e) : engine(e), filter(std::make_unique<dtQueryFilter>()) {
    // Detour passes a polygon when it has an included flag and no excluded one, so every polygon
    // with at least one flag set can be walked.
    filter->setIncludeFlags(0xffff);
    filter->setExcludeFlags(0);
    polys.resize(MaxPathPolys);
    straight.resize(MaxPathPolys * 3);
}

NavMeshWorld::~NavMeshWorld() {
    // Agents may outlive this system; clearing their links keeps them from using a crowd that is
    // gone.
    for (NavMeshAgent* a : agents) {
        a->nav = nullptr;
        a->crowdIndex = -1;
    }
}

NavMeshWorld* NavMeshWorld::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &e->System<NavMeshWorld>() : nullptr;
}

void NavMeshWorld::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    if (!dirty && ScenesChanged()) dirty = true;
    // With no agents the frame never builds; a dirty mesh then waits for the first query.
    if (agents.empty()) return;
    EnsureBuilt();
    StepAgents(engine.GetTime().DeltaTime());
}

// Compares the handles of the loaded scenes in order with those of the last build, so a changed
// order counts as well. The final count catches an unload at the end: built from {1, 2} with only
// {1} loaded, i ends at 1, not 2.
bool NavMeshWorld::ScenesChanged() const {
    std::size_t i = 0;
    for (const auto& scene : engine.GetWorld().Scenes()) {
        if (!scene->IsLoaded) continue;
        if (i >= builtScenes.size() || builtScenes[i] != scene->Handle) return true;
        ++i;
    }
    return i != builtScenes.size();
}

void NavMeshWorld::RememberScenes() {
    builtScenes.clear();
    for (const auto& scene : engine.GetWorld().Scenes())
        if (scene->IsLoaded) builtScenes.push_back(scene->Handle);
}

void NavMeshWorld::EnsureBuilt() {
    if (dirty) Rebuild();
}

void NavMeshWorld::Rebuild() {
    const auto start = std::chrono::steady_clock::now();
    // Cleared before any work, because JoinCrowd below reaches EnsureBuilt through FindNearest and
    // would start another rebuild without end.
    dirty = false;
    ++buildCount;
    RememberScenes();
    World& world = engine.GetWorld();
    if (const NavMeshSettings* found = world.FindObjectOfType<NavMeshSettings>())
        settings = found->Build();
    else
        settings = NavMeshBuildSettings{};

    // The indices belong to the crowd about to be freed. Crowd and query both point into the mesh,
    // so they are released before it.
    for (NavMeshAgent* a : agents)
        a->crowdIndex = -1;
    crowd.reset();
    query.reset();
    mesh.reset();
    polygonCount = 0;

    NavMeshGeometry geometry;
    geometry.Collect(world);
    NavMeshBuildResult built = BuildNavMesh(geometry, settings);
    if (!built.Error.empty()) LogError("NAV: navmesh build failed: " + built.Error);
    if (built.Mesh) {
        mesh = std::move(built.Mesh);
        polygonCount = built.PolygonCount;
        query.reset(dtAllocNavMeshQuery());
        crowd.reset(dtAllocCrowd());
        // If either object cannot be set up, all three are dropped, so a mesh never stands without
        // its query and crowd.
        if (dtStatusFailed(query->init(mesh.get(), MaxNodes)) ||
            !crowd->init(MaxAgents, MaxAgentRadius, mesh.get())) {
            LogError("NAV: could not set up the navmesh queries");
            crowd.reset();
            query.reset();
            mesh.reset();
            polygonCount = 0;
        }
    }
    buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Runs even when the build gave no mesh; the agents then keep index -1 until a later build.
    for (NavMeshAgent* a : agents)
        JoinCrowd(*a);
}

bool NavMeshWorld::HasMesh() {
    EnsureBuilt();
    return mesh != nullptr;
}

const dtNavMesh* NavMeshWorld::DetourMesh() {
    EnsureBuilt();
    return mesh.get();
}

dtNavMeshQuery* NavMeshWorld::DetourQuery() {
    EnsureBuilt();
    return query.get();
}

// Gives 0 both when the query fails and when the box holds no polygon. In the second case
// `snapped` is still written, so callers must test the result before using it.
dtPolyRef NavMeshWorld::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents,
                                    glm::vec3* snapped) {
    EnsureBuilt();
    if (!query) return 0;
    dtPolyRef ref = 0;
    glm::vec3 nearest(position);
    if (dtStatusFailed(query->findNearestPoly(&position.x, &halfExtents.x, filter.get(), &ref, &nearest.x)))
        return 0;
    if (snapped) *snapped = nearest;
    return ref;
}

bool NavMeshWorld::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& onMesh) {
    glm::vec3 nearest;
    if (!FindNearest(position, glm::vec3(maxDistance), &nearest)) return false;
    // The search box reaches further at its corners than maxDistance. For 1 m, a point 1 m off in
    // both X and Z is about 1.41 m away and is refused here.
    if (glm::distance(nearest, position) > maxDistance) return false;
    onMesh = nearest;
    return true;
}

// Returns false with an empty, invalid path when the start has no polygon nearby, the end has none
// even in the wider box, or Detour fails. A partial path still returns true, so callers that must
// arrive have to check Status.
bool NavMeshWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.Corners.clear();
    path.Status = NavMeshPathStatus::PathInvalid;
    const glm::vec3 box(QueryHalfWidth, QueryHalfHeight, QueryHalfWidth);
    glm::vec3 start, end;
    const dtPolyRef startRef = FindNearest(from, box, &start);
    if (!startRef) return false;
    dtPolyRef endRef = FindNearest(to, box, &end);
    // Settled before the wider search, which reaches 8 m sideways and 16 m up and down; a
    // destination found only there counts as partial.
    bool reached = endRef != 0;
    // A destination far off the mesh still gets the way towards the nearest point of it.
    if (!endRef) endRef = FindNearest(to, box * 8.0f, &end);
    if (!endRef) return false;

    int count = 0;
    const dtStatus found =
        query->findPath(startRef, endRef, &start.x, &end.x, filter.get(), polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    // Detour sets these bits beside success, so a usable path can still stop short of the
    // destination.
    if (found & (DT_PARTIAL_RESULT | DT_OUT_OF_NODES | DT_BUFFER_TOO_SMALL)) reached = false;
    // On a partial path the walk ends on the last polygon, nearest the destination.
    if (polys[count - 1] != endRef) query->closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);

    int corners = 0;
    // Turns the polygon corridor into the corners where the walk changes direction, start and end
    // included.
    const dtStatus straightened = query->findStraightPath(
        &start.x, &end.x, polys.data(), count, straight.data(), nullptr, nullptr, &corners, MaxPathPolys);
    if (dtStatusFailed(straightened) || corners == 0) return false;
    if (straightened & DT_BUFFER_TOO_SMALL) reached = false;
    path.Corners.resize(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i)
        path.Corners[static_cast<std::size_t>(i)] =
            glm::vec3(straight[3 * i], straight[3 * i + 1], straight[3 * i + 2]);
    // Height is left out, since the mesh only approximates the floor. With 0.1 m cells the limit
    // is 0.15 m: an end 0.12 m from the destination still counts as reached, one 0.2 m away does
    // not.
    const glm::vec2 gap(path.Corners.back().x - to.x, path.Corners.back().z - to.z);
    if (glm::length(gap) > ReachTolerance + settings.CellSize) reached = false;
    path.Status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// A second call for the same agent does nothing. While a build is due the agent is only listed,
// and Rebuild places it in the new crowd.
void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents.begin(), agents.end(), &agent) != agents.end()) return;
    agents.push_back(&agent);
    agent.nav = this;
    if (!dirty) JoinCrowd(agent);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    auto it = std::find(agents.begin(), agents.end(), &agent);
    if (it == agents.end()) return;
    // A listed agent may have no place in the crowd, having been off the mesh or one too many.
    if (crowd && agent.crowdIndex >= 0) crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.nav = nullptr;
    agents.erase(it);
}

void NavMeshWorld::JoinCrowd(NavMeshAgent& agent) {
    // Each early return below leaves this -1 in place.
    agent.crowdIndex = -1;
    if (!crowd) return;
    glm::vec3 at;
    const glm::vec3 position = agent.transform().Position();
    if (!FindNearest(position, glm::vec3(QueryHalfWidth, QueryHalfHeight, QueryHalfWidth), &at)) {
        LogWarning("NAV: agent '" + agent.ObjectName() + "' is not on the navmesh");
        return;
    }
    dtCrowdAgentParams params;
    std::memset(&params, 0, sizeof(params));
    params.radius = std::min(agent.Radius, MaxAgentRadius);
    params.height = agent.Height;
    params.maxAcceleration = agent.Acceleration;
    // A stopped agent keeps its place in the crowd, with a top speed of 0.
    params.maxSpeed = agent.IsStopped ? 0.0f : agent.Speed;
    // Both ranges grow with the agent: a radius of 0.3 m gives 3.6 m here and 9 m for path
    // optimisation.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    params.userData = &agent;
    // Detour returns -1 once all MaxAgents places are taken.
    agent.crowdIndex = crowd->addAgent(&at.x, &params);
    if (agent.crowdIndex < 0) {
        LogWarning("NAV: too many agents; '" + agent.ObjectName() + "' stays where it is");
        return;
    }
    agent.written = agent.transform().Position();
    agent.appliedSpeed = params.maxSpeed;
    agent.appliedAcceleration = params.maxAcceleration;
    agent.appliedRadius = params.radius;
    // Sends a wanted destination again, since a newly added crowd agent has no target; this
    // carries agents across a rebuild.
    if (agent.wantsDestination) agent.SetDestination(agent.destination);
}

void NavMeshWorld::StepAgents(float dt) {
    EnsureBuilt();
    // A frame with no scaled time, as in a pause, moves nobody.
    if (!crowd || dt <= 0.0f) return;
    // Parameters go in before the update, so that changes count in this very step.
    for (NavMeshAgent* a : agents)
        a->ApplyParameters();
    crowd->update(dt, nullptr);
    // A snapshot: an agent's reaction to its move may disable another agent.
    stepping.assign(agents.begin(), agents.end());
    // Looks the pointer up in the live list before using it; an agent that has left during this
    // loop is skipped without being touched.
    for (NavMeshAgent* a : stepping)
        if (std::find(agents.begin(), agents.end(), a) != agents.end()) a->AfterStep(dt);
    stepping.clear();
}

} // namespace platform
