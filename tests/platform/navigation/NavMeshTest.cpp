// The navmesh against geometry whose shortest paths are known: a 10 x 10 m floor with a wall
// across its middle, 6 m long, so that the way from one side to the other goes round an end.

#include "support/TestWorld.hpp"

#include "platform/navigation/NavMesh.hpp"
#include "platform/navigation/NavMeshSettings.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using testing_support::TestWorld;

namespace {

GameObject& Box(TestWorld& w, const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    GameObject& go = w.Create(name);
    go.transform().SetPosition(position);
    go.AddComponent<BoxCollider>().Size = size;
    return go;
}

// Floor top at y = 0; the wall stands on x = 0 from z = -3 to z = 3.
void WalledFloor(TestWorld& w) {
    Box(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    Box(w, "Wall", {0, 1, 0}, {0.2f, 2, 6});
}

NavMeshWorld& Nav(TestWorld& w) {
    NavMeshWorld& nav = w.Engine().System<NavMeshWorld>();
    nav.Rebuild();
    return nav;
}

// Where the segment a-b crosses the plane x = 0, as z; NaN when it does not.
float CrossingZ(const glm::vec3& a, const glm::vec3& b) {
    if ((a.x < 0) == (b.x < 0)) return NAN;
    const float t = a.x / (a.x - b.x);
    return a.z + t * (b.z - a.z);
}

} // namespace

TEST(NavMesh, PathAroundAWallIsCompleteAndTurnsAtTheWallsEnd) {
    TestWorld w;
    WalledFloor(w);
    NavMeshWorld& nav = Nav(w);
    ASSERT_TRUE(nav.HasMesh());
    const NavMeshBuildSettings& s = nav.Settings();

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 1}, {2, 0, 1}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.Corners.size(), 3u);
    EXPECT_NEAR(glm::distance(path.Corners.front(), glm::vec3(-2, 0, 1)), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(path.Corners.back(), glm::vec3(2, 0, 1)), 0.0f, 0.1f);
    // The nearer end of the wall is at z = 3: the path crosses x = 0 past it, kept clear by
    // the agent's radius, and turns there (every inner corner hugs the wall's end).
    int crossings = 0;
    for (std::size_t i = 1; i < path.Corners.size(); ++i) {
        const float z = CrossingZ(path.Corners[i - 1], path.Corners[i]);
        if (std::isnan(z)) continue;
        ++crossings;
        EXPECT_GT(z, 3.0f + s.AgentRadius * 0.8f);
        EXPECT_LT(z, 3.0f + s.AgentRadius + 0.5f);
    }
    EXPECT_EQ(crossings, 1);
    for (std::size_t i = 1; i + 1 < path.Corners.size(); ++i) {
        EXPECT_LE(std::abs(path.Corners[i].x), 0.1f + s.AgentRadius + 0.25f) << "corner " << i;
        EXPECT_NEAR(path.Corners[i].z, 3.0f + s.AgentRadius, 0.3f) << "corner " << i;
    }
    // The shortest way round: two legs to the end of the wall, not much more.
    const float around = 2.0f * std::hypot(2.0f, 2.0f + s.AgentRadius);
    EXPECT_GT(path.Length(), around - 0.1f);
    EXPECT_LT(path.Length(), around + 0.5f);
}

TEST(NavMesh, StatusSaysHowAPathSucceeded) {
    struct Case {
        const char* what;
        glm::vec3 from, to;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"straight across open floor", {-2, 0, -4}, {-2, 0, 4}, NavMeshPathStatus::PathComplete},
        {"destination just off the floor", {2, 0, 0}, {6.5f, 0, 0}, NavMeshPathStatus::PathPartial},
        {"destination inside the closed pen", {2, 0, 0}, {-3.5f, 0, -3.5f}, NavMeshPathStatus::PathPartial},
        {"destination far from any floor", {2, 0, 0}, {60, 0, 60}, NavMeshPathStatus::PathInvalid},
        {"start far from any floor", {60, 0, 60}, {2, 0, 0}, NavMeshPathStatus::PathInvalid},
        {"start high above the floor", {2, 8, 0}, {2, 0, 2}, NavMeshPathStatus::PathInvalid},
    };
    TestWorld w;
    WalledFloor(w);
    // A closed pen in the corner: its inside is walkable but cannot be reached.
    Box(w, "PenN", {-3.5f, 1, -2.5f}, {2.2f, 2, 0.2f});
    Box(w, "PenS", {-3.5f, 1, -4.5f}, {2.2f, 2, 0.2f});
    Box(w, "PenE", {-2.5f, 1, -3.5f}, {0.2f, 2, 2.2f});
    Box(w, "PenW", {-4.5f, 1, -3.5f}, {0.2f, 2, 2.2f});
    Nav(w);
    for (const Case& c : cases) {
        NavMeshPath path;
        path.Corners = {glm::vec3(9.0f)};
        const bool found = NavMesh::CalculatePath(c.from, c.to, path);
        EXPECT_EQ(path.Status, c.status) << c.what;
        EXPECT_EQ(found, c.status != NavMeshPathStatus::PathInvalid) << c.what;
        if (c.status == NavMeshPathStatus::PathInvalid)
            EXPECT_TRUE(path.Corners.empty()) << c.what;
        else
            EXPECT_GE(path.Corners.size(), 2u) << c.what;
    }
    NavMeshPath edge;
    NavMesh::CalculatePath({2, 0, 0}, {6.5f, 0, 0}, edge);
    ASSERT_FALSE(edge.Corners.empty());
    EXPECT_NEAR(edge.Corners.back().x, 5.0f - Nav(w).Settings().AgentRadius, 0.15f)
        << "ends at the floor's edge";
}

TEST(NavMesh, OnlySolidStaticCollidersCutTheMesh) {
    TestWorld w;
    Box(w, "Floor", {0, -0.5f, 0}, {10, 1, 10});
    // A full-width wall that does not count: a trigger, then a body that can be pushed.
    GameObject& wall = Box(w, "Wall", {0, 1, 0}, {0.2f, 2, 10});
    NavMeshPath path;
    Nav(w);
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 0}, {2, 0, 0}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathPartial) << "a solid wall splits the floor";

    wall.GetComponent<BoxCollider>()->IsTrigger = true;
    Nav(w);
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 0}, {2, 0, 0}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete) << "a trigger";
    EXPECT_EQ(path.Corners.size(), 2u);

    wall.GetComponent<BoxCollider>()->IsTrigger = false;
    wall.AddComponent<Rigidbody>().IsKinematic = true;
    Nav(w);
    ASSERT_TRUE(NavMesh::CalculatePath({-2, 0, 0}, {2, 0, 0}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::PathComplete) << "a body";
}

TEST(NavMesh, RebuiltWhenAnEnvironmentIsLoadedBesideTheSceneAndWhenItGoes) {
    TestWorld w;
    const char* floorAt = R"({"objects": [
        {"name": "Floor", "position": [%d, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]},
        {"name": "Settings", "components": [{"type": "NavMeshSettings", "AgentRadius": %s}]}]})";
    char text[512];
    std::snprintf(text, sizeof text, floorAt, 0, "0.25");
    w.WriteScene("Play", text);
    std::snprintf(text, sizeof text, floorAt, 30, "0.5");
    w.WriteScene("Environment", text);
    ASSERT_TRUE(w.Scenes().LoadScene("Play"));
    NavMeshWorld& nav = w.Engine().System<NavMeshWorld>();
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {2, 0, 0}, path));
    EXPECT_FALSE(NavMesh::CalculatePath({30, 0, 0}, {32, 0, 0}, path));
    EXPECT_FLOAT_EQ(nav.Settings().AgentRadius, 0.25f);

    ASSERT_TRUE(w.Scenes().LoadScene("Environment", LoadSceneMode::Additive));
    EXPECT_TRUE(NavMesh::CalculatePath({30, 0, 0}, {32, 0, 0}, path)) << "seen at once after the load";
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {2, 0, 0}, path));
    EXPECT_FLOAT_EQ(nav.Settings().AgentRadius, 0.25f) << "the first scene's settings win";

    w.Scenes().UnloadScene("Environment");
    w.Step();
    EXPECT_FALSE(NavMesh::CalculatePath({30, 0, 0}, {32, 0, 0}, path));
    EXPECT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {2, 0, 0}, path));
}
