// The navmesh of the House beside the play scene: one path query through our wrapper against
// the same Detour calls made directly on the same mesh and points, and the mesh's build.

#include "Ratios.hpp"

#include "platform/navigation/NavMesh.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "support/TestWorld.hpp"

#include <DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace platform;

// From the mother's start in the kitchen, through two doors, to the nursery.
const glm::vec3 From(4.0f, 0.0f, -3.6f);
const glm::vec3 To(-4.5f, 0.0f, 3.0f);

// Loads the play scene, then steps frames until the House is there too, for at most 5 seconds of
// waiting. On false the benchmark is already marked as skipped, so a caller must return at once
// without entering its timing loop.
bool LoadHouse(testing_support::TestWorld& w, benchmark::State& state) {
    if (!w.Scenes().LoadScene("Gameplay") ||
        !w.RunUntil([&] { return w.Scenes().GetSceneByName("House") != nullptr; }, 5.0)) {
        state.SkipWithError("the play scene and the House do not load");
        return false;
    }
    w.RunFrames(10);
    if (!w.Engine().System<NavMeshWorld>().HasMesh()) {
        state.SkipWithError("the House has no navmesh");
        return false;
    }
    return true;
}

void BM_PathQuery(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadHouse(w, state)) return;
    // Declared outside the loop, so making and destroying the path object is not part of the timed
    // work.
    NavMeshPath path;
    for (auto _ : state) {
        NavMesh::CalculatePath(From, To, path);
        benchmark::DoNotOptimize(path.Corners.data());
    }
    // One check after the loop is enough: it sees the last query, and each query had the same two
    // points on the same mesh.
    if (path.Status != NavMeshPathStatus::PathComplete)
        state.SkipWithError("no complete path through the House");
    state.counters["corners"] = static_cast<double>(path.Corners.size());
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

// The baseline for BM_PathQuery: snap both ends to the mesh, find the corridor of polygons, then
// pull it straight into corners. It borrows the navigation system's own query object, filter and
// search box, so that the two benchmarks differ in the wrapper and not in the settings.
void BM_RawDetourPath(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadHouse(w, state)) return;
    NavMeshWorld& nav = w.Engine().System<NavMeshWorld>();
    dtNavMeshQuery& query = *nav.DetourQuery();
    const dtQueryFilter& filter = nav.Filter();
    // Half extents in x, y, z order, hence the width twice.
    const float box[3] = {NavMeshWorld::QueryHalfWidth, NavMeshWorld::QueryHalfHeight,
                          NavMeshWorld::QueryHalfWidth};
    dtPolyRef polys[256];
    // Three floats per corner; the 256 here and in polys must match the limits passed to Detour
    // below, or it could write past the arrays.
    float corners[256 * 3];
    int cornerCount = 0;
    for (auto _ : state) {
        dtPolyRef startRef = 0, endRef = 0;
        float start[3], end[3];
        // Detour reads three floats from this address, which relies on x, y and z lying next to
        // each other in the vector.
        query.findNearestPoly(&From.x, box, &filter, &startRef, start);
        query.findNearestPoly(&To.x, box, &filter, &endRef, end);
        int count = 0;
        query.findPath(startRef, endRef, start, end, &filter, polys, &count, 256);
        query.findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, 256);
        benchmark::DoNotOptimize(corners);
    }
    state.counters["corners"] = cornerCount;
}
BENCHMARK(BM_RawDetourPath)->Unit(benchmark::kMicrosecond);
BENCH_RATIO("BM_PathQuery", "BM_RawDetourPath", 1.1);

void BM_NavMeshBuild(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!LoadHouse(w, state)) return;
    NavMeshWorld& nav = w.Engine().System<NavMeshWorld>();
    std::vector<double> millis;
    for (auto _ : state) {
        nav.Rebuild();
        millis.push_back(nav.LastBuildMilliseconds());
    }
    std::sort(millis.begin(), millis.end());
    // The upper median: with 10 builds it is index 5, the sixth fastest.
    state.counters["build_ms"] = millis[millis.size() / 2];
    state.counters["polygons"] = nav.PolygonCount();
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCH_AT_MOST("BM_NavMeshBuild", "build_ms", 50.0);

} // namespace
