// Agents on a walled floor (see NavMeshTest): they go round the wall, stop within their
// stopping distance, and repeat their moves exactly from run to run.

#include "support/TestWorld.hpp"

#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

void WalledFloor(TestWorld& w) {
    for (auto [name, position, size] : {std::tuple{"Floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10)},
                                        std::tuple{"Wall", glm::vec3(0, 1, 0), glm::vec3(0.2f, 2, 6)}}) {
        GameObject& go = w.Create(name);
        go.transform().SetPosition(position);
        go.AddComponent<BoxCollider>().Size = size;
    }
}

// The object gets its position and its agent before it is placed, so it enters the world already
// standing at its start. The world keeps the object; the caller only borrows the agent.
NavMeshAgent& Agent(TestWorld& w, const std::string& name, const glm::vec3& at) {
    GameObject& go = w.World().CreateUnplaced(name, nullptr, nullptr);
    go.transform().SetPosition(at);
    auto& agent = go.AddComponent<NavMeshAgent>();
    w.World().Place({&go});
    return agent;
}

} // namespace

TEST(NavMeshAgent, GoesRoundTheWallAndStopsWithinItsStoppingDistance) {
    TestWorld w;
    WalledFloor(w);
    NavMeshAgent& agent = Agent(w, "Walker", {-2, 0, 1});
    agent.StoppingDistance = 0.5f;
    // The agent is asked for its place on the mesh only after a first step.
    w.Step();
    ASSERT_TRUE(agent.IsOnNavMesh());
    // Straight across from the start at x = -2, so the direct line would cross the wall at z = 1.
    const glm::vec3 target(2, 0, 1);
    ASSERT_TRUE(agent.SetDestination(target));
    // SetDestination only asks for the path; it is not there yet when the call returns.
    EXPECT_TRUE(agent.PathPending());
    EXPECT_FALSE(agent.HasPath());

    bool throughTheWall = false;
    glm::vec3 last = agent.transform().Position();
    float fastest = 0.0f;
    const bool arrived = w.RunUntil(
        [&] {
            const glm::vec3 now = agent.transform().Position();
            // A change of sign in x between two frames means the agent crossed the wall's plane,
            // and with z between -3 and 3 it did so where the wall stands.
            if ((last.x < 0) != (now.x < 0) && std::abs(now.z) < 3.0f) throughTheWall = true;
            last = now;
            fastest = std::max(fastest, glm::length(agent.Velocity()));
            // The distance counts only once there is a path: without one RemainingDistance can
            // read 0, as after ResetPath, and would pass for an arrival.
            return !agent.PathPending() && agent.HasPath() &&
                   agent.RemainingDistance() <= agent.StoppingDistance;
        },
        10.0);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(throughTheWall);
    EXPECT_LE(fastest, agent.Speed + 0.01f);
    EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::PathComplete);

    // Gives the agent time to brake before its resting place is measured, which must be 0.3 to
    // 0.55 from the target.
    w.RunFor(1.0);
    const float left = glm::distance(agent.transform().Position(), target);
    EXPECT_LE(left, agent.StoppingDistance + 0.05f);
    EXPECT_GT(left, agent.StoppingDistance - 0.2f) << "stops at the stopping distance, not on the target";
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    EXPECT_TRUE(agent.HasPath()) << "an agent that arrived keeps its path";
    // Facing where it went: the last leg heads to +X and -Z, away from the end of the wall.
    EXPECT_GT(agent.transform().Forward().x, 0.3f);
    EXPECT_LT(agent.transform().Forward().z, 0.0f);
}

TEST(NavMeshAgent, StoppedWarpedAndResetAgents) {
    TestWorld w;
    WalledFloor(w);
    NavMeshAgent& agent = Agent(w, "Walker", {-2, 0, -4});
    w.Step();
    // This way runs beside the wall along z, so z alone shows the progress.
    agent.SetDestination({-2, 0, 4});
    w.RunFor(0.5);
    const float moving = agent.transform().Position().z;
    EXPECT_GT(moving, -4.0f);

    agent.IsStopped = true;
    // The agent may roll on while it brakes, so the resting place is taken after this wait and not
    // when IsStopped is set.
    w.RunFor(1.5);
    const float braked = agent.transform().Position().z;
    w.RunFor(0.5);
    EXPECT_NEAR(agent.transform().Position().z, braked, 1e-3f) << "stopped";
    EXPECT_TRUE(agent.HasPath());
    // No new destination is given: the path kept during the stop is taken up again.
    agent.IsStopped = false;
    w.RunFor(0.5);
    EXPECT_GT(agent.transform().Position().z, braked + 0.2f) << "goes on";

    ASSERT_TRUE(agent.Warp({3, 0, -3}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(glm::distance(agent.transform().Position(), glm::vec3(3, 0, -3)), 0.0f, 0.1f);
    // Had the old destination survived the warp, the agent would have walked off by now.
    w.RunFor(0.5);
    EXPECT_NEAR(glm::distance(agent.transform().Position(), glm::vec3(3, 0, -3)), 0.0f, 0.1f);

    EXPECT_FALSE(agent.Warp({60, 0, 60})) << "off the mesh";
    agent.SetDestination({3, 0, 3});
    w.RunFor(0.5);
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
}

TEST(NavMeshAgent, CrowdsMoveAroundEachOtherTheSameWayEveryRun) {
    // Builds a whole new world each time, so nothing carries over between runs. It returns
    // positions and not agents, since those go away with the world.
    auto run = [] {
        TestWorld w;
        WalledFloor(w);
        std::vector<NavMeshAgent*> agents;
        for (int i = 0; i < 4; ++i)
            agents.push_back(&Agent(w, "A" + std::to_string(i), {-3.0f + 0.1f * i, 0, -4.0f + 2.5f * i}));
        w.Step();
        // Two pairs that walk at each other head on.
        for (int i = 0; i < 4; ++i)
            agents[i]->SetDestination({3.0f, 0, 4.0f - 2.5f * i});
        std::vector<glm::vec3> track;
        // Starts above any distance possible on the floor, whose diagonal is about 14.
        float closest = 100.0f;
        for (int frame = 0; frame < 480; ++frame) {
            w.Step();
            for (int i = 0; i < 4; ++i) {
                track.push_back(agents[i]->transform().Position());
                // The track holds four positions a frame in agent order, so agent j of this frame
                // lies i - j entries before the one just added. For i = 3 and j = 1 that is two
                // back. Keeping j below i compares each pair once, and only with positions already
                // stored.
                for (int j = 0; j < i; ++j)
                    closest = std::min(
                        closest, glm::distance(track[track.size() - 1], track[track.size() - 1 - (i - j)]));
            }
        }
        return std::pair{track, closest};
    };
    const auto [first, closestFirst] = run();
    const auto [second, closestSecond] = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares without a tolerance, as the runs must match exactly. There are 480 * 4 = 1920
    // samples, and sample s belongs to frame s / 4 and agent s % 4.
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "sample " << i;
    EXPECT_GT(closestFirst, 0.3f) << "agents keep apart";
}
