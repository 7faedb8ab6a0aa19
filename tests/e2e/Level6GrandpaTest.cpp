// Level 6, "Don't wake Grandpa", played as a player plays it: Grandpa shuffles along the
// living room's south wall with his back to the room. One playthrough keeps clear of him,
// fetches the bear and gives it to the baby; one walks up behind him and is caught.

#include "e2e/HousePlayer.hpp"
#include "e2e/wins/Level6.hpp"

#include "babycare/ItemChecker.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "npc/AIController.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

struct Level6 : Player {
    Nook::AIController* grandpa = nullptr;
    float closest = 1e9f; // metres between her and him, over the whole play
    bool caughtShown = false;

    bool Started() {
        Prefs::Global().SetInt("Activity", 5);
        if (!Load()) return false;
        GameObject* g = Find("Activities/Level6/Grandpa");
        grandpa = g ? g->GetComponent<Nook::AIController>() : nullptr;
        return grandpa && grandpa->gameObject().ActiveInHierarchy() &&
               Nook::ActivityManager::Instance()->currentActivity->gameObject().Name() == "Level6";
    }
    bool Chasing() { return grandpa->CurrentState && grandpa->TargetisPlayer(); }
    bool Won() { return w.Log().Contains("Level6 Activity Completed"); }
    bool Lost() { return w.Log().Contains("Level6 Activity Failed"); }
};

} // namespace

TEST(Level6, SneakingPastGrandpaTheBearReachesTheBaby) {
    Level6 p;
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "bear");
    ASSERT_TRUE(p.w.RunUntil([&] { return p.grandpa->Init; }, 2.0)) << "he knows who to look for";
    const glm::vec3 startedAt = p.grandpa->transform().Position();
    bool everChased = false;
    // Watches him every frame of the walk: he must never come after her.
    auto watch = [&] {
        everChased |= p.Chasing();
        const glm::vec3 g = p.grandpa->transform().Position();
        p.closest = std::min(p.closest, glm::distance(glm::vec2(g.x, g.z), p.At()));
    };
    p.w.RunFor(0.1);
    ASSERT_NO_FATAL_FAILURE(house_test::wins::level6::BringTheBear(p, watch));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Won() || p.Lost(); }, 6.0));
    EXPECT_TRUE(p.Won());
    EXPECT_FALSE(everChased);
    EXPECT_GT(p.closest, 1.5f);
    EXPECT_GT(glm::distance(p.grandpa->transform().Position(), startedAt), 0.0f)
        << "he has been shuffling about";
    p.EndsOnTheCompletePanel("X150", 150);
}

TEST(Level6, WalkingUpBehindGrandpaHeHearsHerChasesAndCatchesHer) {
    Level6 p;
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.grandpa->Init; }, 2.0));
    ASSERT_TRUE(p.WalkThrough({{1.0f, -3.6f}, {-1.0f, -3.6f}, {-1.5f, -2.6f}}));
    // Straight at his back.
    bool heard = false;
    const bool caught = p.w.RunUntil(
        [&] {
            const glm::vec3 g = p.grandpa->transform().Position();
            const glm::vec2 d = glm::vec2(g.x, g.z) - p.At();
            p.input->AddVirtualAxis(
                "Mouse X",
                std::clamp(std::remainder(glm::degrees(std::atan2(d.x, d.y)) - p.Yaw(), 360.0f) / 8.0f, -0.6f,
                           0.6f));
            p.input->SetVirtualAxis("Vertical", glm::length(d) > 2.0f ? 1.0f : 0.0f);
            heard |= p.Chasing();
            GameObject* line = p.Find("HUD/CutsceneCanvas/Frame/SubtitlePanel/Subtitle");
            p.caughtShown |= line && line->ActiveInHierarchy() &&
                             line->GetComponent<Text>()->Content == "Grandpa: Gotcha!";
            return p.Lost();
        },
        20.0);
    p.input->SetVirtualAxis("Vertical", 0.0f);
    EXPECT_TRUE(heard) << "he came after her";
    ASSERT_TRUE(caught) << "he caught her, and the caught cutscene has played out";
    EXPECT_TRUE(p.caughtShown) << "between letterbox bars, with his words";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 8.0));
    EXPECT_FALSE(p.Won());
    EXPECT_EQ(p.w.Log().Count("Level6 Activity Failed"), 1u) << "the cutscene plays once";
    EXPECT_FALSE(p.w.Log().Contains("AIController: no caught cutscene here; the level fails instead"));
}

// The real content's sight line: turned to the room, Grandpa sees her detection box across
// the room, through the trigger volumes in between and past his own body; her own crosshair
// still aims past the box.
TEST(Level6, TurnedTowardsHerGrandpaSeesHerAcrossTheRoom) {
    Level6 p;
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.grandpa->Init; }, 2.0));
    // Into the living room's south-east corner, where the baby's chair is not between them.
    ASSERT_TRUE(p.WalkThrough({{1.0f, -3.6f}, {-0.8f, -3.6f}, {-0.8f, -4.8f}}));
    EXPECT_FALSE(p.Chasing()) << "behind him, far off";
    // He looks up from the wall and keeps his eyes on her.
    Transform& him = p.grandpa->transform();
    auto toHer = [&] { return p.mother->Position() - him.Position(); };
    const bool seen = p.w.RunUntil(
        [&] {
            const glm::vec3 to = toHer();
            him.SetRotation(
                glm::quatLookAtLH(glm::normalize(glm::vec3(to.x, 0.0f, to.z)), glm::vec3(0, 1, 0)));
            return p.Chasing();
        },
        1.0);
    const glm::vec3 to = toHer();
    EXPECT_TRUE(seen) << "he sees her " << glm::length(to) << " m away";
    EXPECT_GT(glm::length(glm::vec2(to.x, to.z)), 1.5f) << "too far to be heard";
}
