/*
 * Shows the navmesh and the agents' paths through ordinary world objects. While shown, each
 * PreUpdate runs Refresh, which creates the overlay object when it is absent, turns the Detour
 * tiles into one triangle mesh and lays a line along each agent's path. The triangles are made
 * again only when the navmesh build counter has moved, while the lines are set every frame from a
 * pool that grows on demand. Hiding destroys the overlay and forgets everything that hung from it,
 * so the next showing starts afresh.
 */
#include "platform/navigation/NavMeshDebugView.hpp"

#include "platform/input/Input.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <DetourNavMesh.h>

namespace platform {

namespace {

constexpr float Lift = 0.03f; // metres above the mesh, so the floor does not hide it

// Every polygon of the mesh as triangles from its detail mesh, facing up.
std::shared_ptr<const Mesh> PolygonMesh(const dtNavMesh& nav) {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        // getMaxTiles gives the number of slots, not of tiles in use; a slot without a header
        // holds no tile.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int j = 0; j < detail.triCount; ++j) {
                // A detail triangle takes four bytes, three vertex indices and one of edge flags,
                // hence the stride of 4.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
                glm::vec3 v[3];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners, the rest count on
                    // into the detail vertices. With 5 corners and vertBase 20, index 6 reads
                    // detail vertex 21.
                    const float* at =
                        tri[k] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[k]] * 3]
                            : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    v[k] = glm::vec3(at[0], at[1] + Lift, at[2]);
                }
                if (glm::cross(v[1] - v[0], v[2] - v[0]).y < 0.0f) std::swap(v[1], v[2]);
                // Triangles share no vertices, so each one's indices are simply the next three.
                const auto first = static_cast<std::uint32_t>(positions.size());
                positions.insert(positions.end(), {v[0], v[1], v[2]});
                indices.insert(indices.end(), {first, first + 1, first + 2});
            }
        }
    }
    return std::make_shared<const Mesh>(Mesh::FromLists(positions, indices));
}

} // namespace

NavMeshDebugView::~NavMeshDebugView() = default;

void NavMeshDebugView::OnPhase(FramePhase phase) {
    if (phase != FramePhase::PreUpdate) return;
    if (Input::GetKeyDown(KeyCode::N)) SetShown(!shown);
    if (shown) Refresh();
}

void NavMeshDebugView::SetShown(bool value) {
    shown = value;
    // The lines are children of the overlay and go with it, so the pool is emptied too. Build
    // counts start at 0 and rise, so -1 matches none and forces a new mesh next time.
    if (!shown && overlay) {
        engine.GetWorld().DestroyImmediate(overlay.Get());
        overlay = nullptr;
        polygons = nullptr;
        paths.clear();
        drawnBuild = -1;
    }
}

void NavMeshDebugView::Refresh() {
    World& world = engine.GetWorld();
    NavMeshWorld& nav = engine.System<NavMeshWorld>();
    // This call builds the navmesh when one is due, so it must come before BuildCount is read
    // below.
    const dtNavMesh* mesh = nav.DetourMesh();
    if (!overlay) {
        GameObject& go = world.CreateObject("NavMeshDebug");
        world.KeepAcrossLoads(go);
        overlay = &go;
        auto& renderer = go.AddComponent<MeshRenderer>();
        auto look = std::make_shared<Material>();
        look->Color = {0.2f, 0.6f, 1.0f, 0.35f};
        look->Blended = true;
        renderer.SetMaterial(look);
        renderer.CastShadows = false;
        renderer.ReceiveShadows = false;
        polygons = &renderer;
        paths.clear();
        drawnBuild = -1;
    }
    if (drawnBuild != nav.BuildCount()) {
        drawnBuild = nav.BuildCount();
        // Without a navmesh an empty mesh replaces the polygons of the previous build.
        polygons->SetMesh(mesh ? PolygonMesh(*mesh) : std::make_shared<const Mesh>());
    }
    // One line per agent with a path, yellow, from where it stands through its next corners.
    std::vector<glm::vec3> corners;
    std::size_t used = 0;
    for (const NavMeshAgent* agent : nav.Agents()) {
        agent->PathCorners(corners);
        // An agent skipped here takes no line, so the lines in use stay packed at the front of the
        // pool.
        if (corners.size() < 2) continue;
        if (used == paths.size()) {
            GameObject& line = world.CreateObject("AgentPath", &overlay->transform());
            auto& renderer = line.AddComponent<LineRenderer>();
            renderer.StartWidth = renderer.EndWidth = 0.06f;
            renderer.StartColor = renderer.EndColor = {1.0f, 0.85f, 0.2f, 1.0f};
            paths.push_back(&renderer);
        }
        // Twice the lift of the polygons, 0.06 m against 0.03 m, keeps the lines above them.
        for (glm::vec3& c : corners)
            c.y += 2.0f * Lift;
        paths[used]->SetPositions(corners);
        paths[used]->gameObject().SetActive(true);
        ++used;
    }
    for (std::size_t i = used; i < paths.size(); ++i)
        if (paths[i]) paths[i]->gameObject().SetActive(false);
}

} // namespace platform
