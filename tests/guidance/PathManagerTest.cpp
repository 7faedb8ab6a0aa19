// The path line on a walled floor (a wall on x = 0 from z = -3 to z = 3): the way from one
// side to the other, its hold and fade, the trail run, and the two failures.

#include "support/TestWorld.hpp"

#include "guidance/PathManager.hpp"
#include "guidance/PathTarget.hpp"
#include "platform/navigation/NavMeshWorld.hpp"
#include "platform/physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using testing_support::TestWorld;

namespace {

// The floor's top lies at y = 0 and reaches 5 units out each way, while the wall covers z from -3
// to 3. That leaves a gap 2 units wide at each end. The player at (-2, 0, 1) and the target at (2,
// 0, 1) face each other through the wall, so a straight line between them is blocked and a valid
// way must bend round an end.
struct WalledRoom {
    TestWorld w;
    GameObject* Player = nullptr;
    GameObject* Target = nullptr;
    PathManager* Manager = nullptr;
    std::shared_ptr<Material> Shared = std::make_shared<Material>();

    explicit WalledRoom(bool withTarget = true, bool withPlayer = true) {
        // The manager is reached through a static instance, so it is cleared before a new room
        // makes its own; the tests compare Instance() with this room's manager.
        PathManager::ResetInstance();
        for (auto [name, position, size] : {std::tuple{"Floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10)},
                                            std::tuple{"Wall", glm::vec3(0, 1, 0), glm::vec3(0.2f, 2, 6)}}) {
            GameObject& go = w.Create(name);
            go.transform().SetPosition(position);
            go.AddComponent<BoxCollider>().Size = size;
        }
        if (withPlayer) {
            Player = &w.Create("Mother");
            Player->SetTag("Player");
            Player->transform().SetPosition({-2, 0, 1});
        }
        if (withTarget) {
            Target = &w.Create("Crib");
            Target->transform().SetPosition({2, 0, 1});
            Target->AddComponent<PathTarget>();
        }
        // Created outside the world so that the offset, width and material are in place before
        // Place brings the manager in.
        GameObject& go = w.World().CreateUnplaced("PathManager", nullptr, nullptr);
        Manager = &go.AddComponent<PathManager>();
        Manager->pathOffset = 0.1f;
        Manager->pathWidth = 0.4f;
        Manager->pathMaterial = Shared;
        w.World().Place({&go});
        // The navigation mesh is rebuilt once the floor and wall colliders exist, or the way would
        // be sought without them. The step after it runs the manager's first frame, on which the
        // line object is made.
        w.Engine().System<NavMeshWorld>().Rebuild();
        w.Step();
    }
    // The fallback of -1 tells a material whose alpha was never written from one that has faded to
    // 0.
    float Alpha() const { return Shared->GetFloat("_Alpha", -1.0f); }
};

} // namespace

TEST(PathManager, DrawsTheWayRoundTheWallLiftedAndFlatAndFadesItOut) {
    WalledRoom s;
    ASSERT_EQ(PathManager::Instance(), s.Manager);
    ASSERT_TRUE(s.Manager->pathLine) << "the line object is made on the first frame";
    s.Manager->FindPath();
    LineRenderer* line = s.Manager->pathLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->gameObject().Name(), "PathLine");
    // Two ends and at least one bend; a line straight through the wall would have only two points.
    ASSERT_GE(line->Points.size(), 3u) << "round the wall";
    EXPECT_NEAR(line->Points.front().x, -2.0f, 0.1f);
    EXPECT_NEAR(line->Points.back().x, 2.0f, 0.1f);
    for (const glm::vec3& p : line->Points)
        EXPECT_NEAR(p.y, 0.1f, 0.06f) << "lifted by pathOffset above the floor";
    EXPECT_EQ(line->Points, s.Manager->corners);
    EXPECT_FLOAT_EQ(line->StartWidth, 0.4f);
    EXPECT_FLOAT_EQ(line->EndWidth, 0.4f);
    EXPECT_EQ(line->Alignment, LineAlignment::TransformZ);
    EXPECT_NEAR(line->transform().Forward().y, -1.0f, 1e-4f) << "the ribbon lies flat";
    EXPECT_TRUE(line->ColorGradient.Empty()) << "no gradient without a trail run";
    EXPECT_EQ(s.Manager->pathtargets.size(), 1u);
    EXPECT_EQ(s.Manager->m_PlayerNode.Get(), &s.Player->transform());

    // Held at 0.5 for 2 s, then 0.5, 0.45, ... every 0.05 s; asking again does nothing meanwhile.
    const double asked = s.w.Time().TimeSinceStart();
    EXPECT_FLOAT_EQ(s.Alpha(), 0.5f);
    EXPECT_FALSE(s.Manager->canFindPath);
    // Steps of 0.01 s are fine enough to look between two fade steps 0.05 s apart.
    const double dt = 0.01;
    s.w.RunFor(1.98, dt);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.5f);
    s.Target->transform().SetPosition({2, 0, -4});
    s.Manager->FindPath();
    EXPECT_EQ(s.Manager->pathLine.Get(), line) << "a request during the fade is ignored";
    // This brings the time to 1.98 + 0.04 + 0.15 = 2.17 s after the request. With a fade step
    // every 0.05 s after the 2 s hold, the third one, at 2.15 s, has written 0.4 and the fourth is
    // due at 2.20 s.
    s.w.RunFor(0.04 + 0.05 * 3, dt);
    EXPECT_NEAR(s.Alpha(), 0.4f, 1e-5f);
    const bool ended = s.w.RunUntil([&] { return s.Manager->canFindPath; }, 2.0, dt);
    ASSERT_TRUE(ended);
    // From 0.5 down to 0 by 0.05 is eleven values, so the end comes at 2 + 11 * 0.05 = 2.55 s,
    // give or take about one frame.
    EXPECT_NEAR(s.w.Time().TimeSinceStart() - asked, 2.55, 0.015) << "eleven steps after the hold";
    EXPECT_NEAR(s.Alpha(), 0.0f, 1e-5f);
    EXPECT_EQ(s.Manager->pathLine.Get(), line) << "the faded line stays, invisible";

    // Asked again after the fade: a new line to where the target is now, visible again.
    s.Manager->FindPath();
    ASSERT_NE(s.Manager->pathLine.Get(), nullptr);
    EXPECT_NEAR(s.Manager->pathLine->Points.back().z, -4.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.Alpha(), 0.5f);
}

TEST(PathManager, WithoutAPlayerOrATargetNothingIsDrawnAndTheErrorIsLogged) {
    for (const bool player : {false, true}) {
        // The first pass lacks both player and target and expects the player's error; the second
        // has a player and reaches the search for a target.
        WalledRoom s(/*withTarget=*/false, player);
        s.Manager->FindPath();
        const char* expected = player ? "No Path Found" : "No Player TAG Found";
        EXPECT_EQ(s.w.Log().Count(expected), 1u) << expected;
        EXPECT_TRUE(s.Manager->pathLine->Points.empty());
        // A failed request must not hold the lock that a drawn line takes for its fade, or no
        // later request would be served.
        EXPECT_TRUE(s.Manager->canFindPath) << expected;
    }
}

TEST(PathManager, TheTrailRunsAheadWhileTheLineFollowsHerInTheGradient) {
    WalledRoom s;
    GameObject& trail = s.w.Create("Trail");
    trail.SetActive(false);
    GameObject& sparks = s.w.Create("Sparks", &trail.transform());
    auto& particles = sparks.AddComponent<ParticleSystem>();
    // With PlayOnAwake off, switching the trail object on does not start the particles, so
    // emission seen later was started by the manager.
    particles.PlayOnAwake = false;
    s.Manager->followObject = &trail;
    s.Manager->hasFollowTrail = true;
    s.Manager->followSpeed = 2.0f;
    s.Manager->GradientColor.ColorKeys = {{{1, 0, 0}, 0.0f}, {{0, 0, 1}, 1.0f}};
    s.Manager->FindPath();
    EXPECT_EQ(s.Manager->pathTrail.Get(), &particles) << "found under the inactive trail object";
    EXPECT_TRUE(trail.ActiveSelf());
    EXPECT_TRUE(particles.IsEmitting());
    // Taken as a copy, since the manager's own corners may change when the line is drawn again.
    const std::vector<glm::vec3> first = s.Manager->corners;
    EXPECT_NEAR(glm::distance(trail.transform().Position(), first[0]), 0.0f, 0.05f);

    // She walks towards the wall's end while the trail runs: the line starts where she is.
    s.w.RunFor(0.5);
    s.Player->transform().SetPosition({-1, 0, 2});
    s.w.Step();
    LineRenderer* line = s.Manager->pathLine.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->Points.front().x, -1.0f, 0.1f);
    EXPECT_EQ(line->ColorAt(0.0f), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(line->ColorAt(1.0f), glm::vec4(0, 0, 1, 1));
    const glm::vec3 at = trail.transform().Position();
    s.w.Step();
    // One frame of 1/60 s at 2 units per second moves the trail about 0.033 units.
    EXPECT_NEAR(glm::distance(trail.transform().Position(), at), 2.0f / 60.0f, 1e-3f) << "at followSpeed";

    // The run ends within 1 m of the destination, where the trail stops and stays.
    ASSERT_TRUE(s.w.RunUntil([&] { return !particles.IsEmitting(); }, 10.0));
    // The target stands at y = 0 and the path is lifted by pathOffset, so the distance is measured
    // to a point 0.1 above it.
    EXPECT_LT(
        glm::distance(trail.transform().Position(), s.Target->transform().Position() + glm::vec3(0, 0.1f, 0)),
        1.0f);
    const glm::vec3 stopped = trail.transform().Position();
    // At followSpeed, half a second would carry a trail that was still running a full unit
    // further.
    s.w.RunFor(0.5);
    EXPECT_EQ(trail.transform().Position(), stopped);
    EXPECT_TRUE(trail.ActiveSelf());
}
