/*
 * Turns a set of triangles into a single-tile Detour navmesh by way of Recast. The triangles
 * become a voxel heightfield, ground the agent can't use is filtered out, and what remains is
 * split into regions, traced into contours, cut into polygons and packed as Detour data. Each
 * stage works on the output of the one before, so a failing stage ends the build with a message.
 * Empty geometry, or geometry without walkable ground, returns no mesh and sets no error.
 */
#include "platform/navigation/NavMeshBuilder.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// The free function is part of the type, so the pointers carry no extra state, and each early
// return below releases the stages built so far.
template <class T, void (*Free)(T*)> struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using Compact =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyDetail = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The only polygon flag: walkable ground. Queries include every area type.
constexpr unsigned short WalkFlag = 1;

} // namespace

void DetourMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMeshBuildResult BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    NavMeshBuildResult result;
    if (geometry.Empty()) return result;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    // The lower limits keep the divisions by cell size and height below away from zero.
    cfg.cs = std::max(s.CellSize, 0.01f);
    cfg.ch = std::max(s.CellHeight, 0.01f);
    cfg.walkableSlopeAngle = std::clamp(s.AgentSlope, 0.0f, 89.0f);
    // Sizes become whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells 0.2 high, a height of 1.9 gives 10 and a climb of 0.5 gives 2. Recast needs a
    // height of at least 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.AgentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.AgentClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.AgentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells, so their real size follows the cell size: 64 cells of 0.25 m cover
    // 4 square metres.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Six is the most vertices Detour accepts in a polygon.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // A little room above the highest triangle, so that the top of a floor has headroom.
    const glm::vec3 lo = geometry.Min;
    const glm::vec3 hi = geometry.Max + glm::vec3(0.0f, s.AgentHeight, 0.0f);
    rcVcopy(cfg.bmin, &lo.x);
    rcVcopy(cfg.bmax, &hi.x);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    const float* verts = geometry.Vertices.data();
    const int nverts = static_cast<int>(geometry.Vertices.size() / 3);
    const int* tris = geometry.Triangles.data();
    const int ntris = static_cast<int>(geometry.TriangleCount());

    Heightfield solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        result.Error = "could not create the heightfield";
        return result;
    }
    // Zero means unwalkable. Triangles too steep to be marked are still rasterized, so they block
    // the way as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        result.Error = "could not rasterize the triangles";
        return result;
    }
    // Low steps become walkable first; the next two filters then take out ledges and spots without
    // headroom. In another order, a step could bring back ground already ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Compact chf(rcAllocCompactHeightfield());
    // Eroding by the agent's radius lets its centre go right up to a polygon's edge. It must come
    // before the distance field, from which the regions grow.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        result.Error = "could not build the walkable regions";
        return result;
    }
    Contours cset(rcAllocContourSet());
    PolyMesh pmesh(rcAllocPolyMesh());
    PolyDetail dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) ||
        !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        result.Error = "could not build the polygons";
        return result;
    }
    if (pmesh->npolys == 0) return result;
    // Recast and Detour index vertices with 16 bits and reserve 0xffff as the empty mark.
    if (pmesh->nverts >= 0xffff) {
        result.Error = "too many vertices for one tile";
        return result;
    }
    // Detour's default filter skips polygons that have no flag set, so without this no query would
    // find any ground.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units again, unlike the cell counts in cfg.
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        result.Error = "could not create the Detour data";
        return result;
    }
    DetourMeshPtr mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds; until then it has to be
    // freed by hand.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        result.Error = "could not initialise the Detour mesh";
        return result;
    }
    result.Mesh = std::move(mesh);
    result.PolygonCount = pmesh->npolys;
    return result;
}

} // namespace platform
