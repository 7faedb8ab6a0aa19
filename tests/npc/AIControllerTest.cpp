// The controller's body work: the patrol route walked in order with each waypoint's wait,
// the arrival test, the agent kept on the body, and the head look-at while chasing.

#include "npc/NpcFixture.hpp"

#include <gtest/gtest.h>

using namespace npc_test;

TEST(AIController, PatrolsTheRouteInOrderWaitingAtEachWaypointForItsTimer) {
    // She is far out of sight and hearing; three waypoints 5 m apart.
    Npc n({0, 0, -25}, {{{5, 0, 0}, 0.5f}, {{5, 0, 5}, 1.5f}, {{0, 0, 5}, 0.25f}});
    struct Stop {
        int waypoint;
        double start, length;
        glm::vec3 at;
    };
    std::vector<Stop> stops;
    bool staying = false;
    glm::vec3 stayAt(0.0f);
    float drift = 0.0f;
    for (int frame = 0; frame < 60 * 30 && stops.size() < 4; ++frame) {
        n.w.Step();
        const double now = n.w.Time().TimeSinceStart();
        if (n.ai->Stay && !staying) {
            // The index moved on at arrival: the waypoint reached is the one before it.
            const int count = static_cast<int>(n.waypoints.size());
            stops.push_back(
                {(n.ai->CurrentWaypoint + count - 1) % count, now, 0.0, n.body->transform().Position()});
            stayAt = n.body->transform().Position();
        } else if (!n.ai->Stay && staying) {
            stops.back().length = now - stops.back().start;
        }
        if (n.ai->Stay) drift = std::max(drift, glm::distance(n.body->transform().Position(), stayAt));
        staying = n.ai->Stay;
    }
    ASSERT_GE(stops.size(), 4u);
    const float waits[] = {0.5f, 1.5f, 0.25f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(stops[i].waypoint, static_cast<int>(i % 3)) << "stop " << i;
        if (i < 3) {
            EXPECT_NEAR(stops[i].length, waits[i], 0.05) << "stop " << i;
        }
        const glm::vec3 point = n.waypoints[i % 3]->transform().Position();
        EXPECT_LE(glm::distance(glm::vec2(stops[i].at.x, stops[i].at.z), glm::vec2(point.x, point.z)),
                  n.ai->StoppingDistance + 0.3f)
            << "stop " << i << " is at its waypoint";
    }
    EXPECT_LT(drift, 0.6f) << "he stands still while he waits";
    EXPECT_FALSE(n.ai->Detect);
}

TEST(AIController, ArrivesOnlyWhenStillWithinTheStoppingDistanceOfACompletePath) {
    Npc n({0, 0, -25});
    n.ai->CurrentState = n.remain; // an empty state: nothing sends him anywhere
    n.w.Step();
    n.ai->target = nullptr; // the character stands still, the graph goes on
    n.w.Step();
    NavMeshAgent& agent = *n.ai->agent;
    agent.ResetPath();
    EXPECT_TRUE(n.ai->ReachDestination()) << "no path and standing: there";
    agent.SetDestination({0, 0, 8});
    EXPECT_FALSE(n.ai->ReachDestination()) << "pending";
    n.w.RunFrames(3);
    EXPECT_FALSE(n.ai->ReachDestination()) << "far from it";
    agent.SetDestination({0, 0, 1});
    agent.StoppingDistance = 2.0f;
    ASSERT_TRUE(n.w.RunUntil([&] { return !agent.PathPending(); }, 1.0));
    n.w.RunFrames(2);
    EXPECT_TRUE(n.ai->ReachDestination()) << "within the stopping distance, and still";
    agent.SetDestination({40, 0, 40});
    ASSERT_TRUE(n.w.RunUntil([&] { return !agent.PathPending(); }, 1.0));
    agent.StoppingDistance = 100.0f;
    n.w.RunFrames(2);
    EXPECT_FALSE(n.ai->ReachDestination()) << "a path that cannot end at its goal never arrives";
}

TEST(AIController, KeepsTheAgentOnTheBodyAndLooksAtHerWhileChasing) {
    Npc n({0, 0, 3});
    n.ai->CurrentState = n.chase;
    n.w.RunFrames(5);
    NavMeshAgent& agent = *n.ai->agent;
    EXPECT_EQ(agent.transform().Parent(), &n.body->transform());
    EXPECT_FALSE(agent.UpdateRotation);
    EXPECT_TRUE(n.ai->Detect);
    ASSERT_NE(n.ai->LookAt, nullptr);
    EXPECT_EQ(n.ai->LookAt->Weight, 1.0f);
    EXPECT_TRUE(n.animator->GetBool("Detect"));

    // Pushed 2 m aside: the agent is warped to him in the next fixed step, not walked back.
    n.body->transform().SetPosition(n.body->transform().Position() + glm::vec3(2, 0, 0));
    n.w.Step();
    EXPECT_LT(glm::distance(glm::vec2(agent.NextPosition().x, agent.NextPosition().z),
                            glm::vec2(n.body->transform().Position().x, n.body->transform().Position().z)),
              0.3f);
}

TEST(AIController, OnlyTheAnimatorStateTurnsHimTowardsHer) {
    // She is off to his right; walking after her does not turn him, the "Detect" state does.
    Npc n({4, 0, 0.2f});
    n.ai->CurrentState = n.chase;
    n.w.RunFrames(30);
    EXPECT_NEAR(n.body->transform().Forward().z, 1.0f, 1e-3f) << "chasing alone keeps his heading";
    n.animator->CrossFadeInFixedTime("Detect", 0.1f);
    n.w.RunFrames(90);
    const glm::vec3 forward = n.body->transform().Forward();
    const glm::vec3 to = glm::normalize(
        glm::vec3(n.player->transform().Position() - n.body->transform().Position()) * glm::vec3(1, 0, 1));
    EXPECT_GT(glm::dot(forward, to), 0.99f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "about the vertical axis only";
}
