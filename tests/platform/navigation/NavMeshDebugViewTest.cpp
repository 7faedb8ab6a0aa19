// The navmesh view: the N key shows the mesh's polygons and the agents' paths, and hides them.

#include "support/TestWorld.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshDebugView.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

// Drives the navmesh overlay through one on-off cycle with scripted key presses. An agent gets a
// route over a 10 m floor, and the overlay's mesh and path line are measured while it is up. The
// checks are tied to the frame count: no overlay after 1 frame, shown after 11, gone after 41.
TEST(NavMeshDebugView, TheNKeyShowsThePolygonsAndTheAgentsPathsAndHidesThem) {
    TestWorld w;
    GameObject& floor = w.Create("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().Size = {10, 1, 10};
    // Created unplaced so that the position and the agent are already set when Place puts the body
    // into the world.
    GameObject& body = w.World().CreateUnplaced("Walker", nullptr, nullptr);
    body.transform().SetPosition({-3, 0, -3});
    auto& agent = body.AddComponent<NavMeshAgent>();
    w.World().Place({&body});
    NavMeshDebugView& view = w.Engine().System<NavMeshDebugView>();
    ScriptedInput keys;
    keys.Key(1, 1, KeyCode::N).Key(30, 30, KeyCode::N);
    w.Engine().System<InputSystem>().AttachScript(keys);
    w.Step();
    agent.SetDestination({3, 0, 3});
    EXPECT_EQ(view.Overlay(), nullptr);

    w.RunFrames(10);
    ASSERT_TRUE(view.Shown());
    ASSERT_NE(view.Overlay(), nullptr);
    const Mesh& mesh = view.Overlay()->GetComponent<MeshRenderer>()->GetMesh();
    ASSERT_FALSE(mesh.Empty());
    // The floor less the agent's radius all round, just above the floor, facing up.
    const float inset = w.Engine().System<NavMeshWorld>().Settings().AgentRadius;
    // The floor is centred on the origin, so its edges lie at -5 and 5; a radius of 0.5 would put
    // the mesh's edges at -4.5 and 4.5.
    EXPECT_NEAR(mesh.GetBounds().Min.x, -5.0f + inset, 0.15f);
    EXPECT_NEAR(mesh.GetBounds().Max.z, 5.0f - inset, 0.15f);
    EXPECT_NEAR(mesh.GetBounds().Max.y, 0.03f, 0.06f);
    for (const Vertex& v : mesh.Vertices())
        ASSERT_GT(v.Normal.y, 0.9f);
    std::vector<LineRenderer*> lines;
    view.Overlay()->GetComponentsInChildren(lines);
    ASSERT_EQ(lines.size(), 1u);
    // Measured from where the agent stands now, not from where it set out.
    EXPECT_NEAR(glm::distance(lines[0]->Points.front(), agent.transform().Position()), 0.06f, 0.01f);
    EXPECT_NEAR(lines[0]->Points.back().x, 3.0f, 0.1f);

    w.RunFrames(30);
    EXPECT_FALSE(view.Shown());
    EXPECT_EQ(view.Overlay(), nullptr);
}
