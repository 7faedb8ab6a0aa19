// The state graph's transitions, case by case: where the player is against Grandpa's sight,
// hearing, chase and catch ranges decides the next state and the animator's reactions.

#include "npc/NpcFixture.hpp"

#include <gtest/gtest.h>

#include <optional>

using namespace npc_test;

namespace {

enum class From { Patrol, Chase };
enum class To { Patrol, Chase, Caught };

// One row of the table: where the player stands, the state he starts in, and what one frame should
// make of it. A null fadeTo means the fade is not checked, not that none may happen.
struct Case {
    const char* what;
    glm::vec3 player; // Grandpa stands at the origin, facing +Z
    From from;
    To to;
    std::optional<bool> lookingAround; // after the frame; nullopt: left as it was (set true before)
    const char* fadeTo;                // the state a cross-fade heads for, or null
    bool wall = false;                 // a wall across z = 3
};

class Transitions : public ::testing::TestWithParam<Case> {};

} // namespace

// Two frames are run: the first lets the controller find the player, the second is the one being
// judged.
TEST_P(Transitions, ThePlayersPlaceDecidesTheNextState) {
    const Case c = GetParam();
    Npc n(c.player, {{{6, 0, 0}, 1.0f}}, c.wall);
    n.ai->CurrentState = c.from == From::Patrol ? n.patrol : n.chase;
    n.w.Step();
    ASSERT_TRUE(n.ai->Init) << "the player is known from the game manager";
    // The first frame ran the graph once; start every case from the same place.
    n.ai->CurrentState = c.from == From::Patrol ? n.patrol : n.chase;
    // Set to true so that the three outcomes can be told apart: a case that clears it ends false,
    // and one that leaves it alone still reads true. A case expecting true cannot tell setting it
    // from leaving it.
    n.animator->SetBool("LookingAround", true);
    n.w.Step();
    const std::shared_ptr<AIState>& want = c.to == To::Patrol  ? n.patrol
                                           : c.to == To::Chase ? n.chase
                                                               : n.caught;
    EXPECT_TRUE(n.In(want)) << c.what;
    if (c.lookingAround)
        EXPECT_EQ(n.animator->GetBool("LookingAround"), *c.lookingAround) << c.what;
    else
        EXPECT_TRUE(n.animator->GetBool("LookingAround")) << c.what << ": untouched";
    if (c.fadeTo) {
        EXPECT_TRUE(n.Fading(c.fadeTo)) << c.what << ": " << c.fadeTo;
    }
}

// Distances sit on both sides of each limit. Behind him, 0.75 starts a chase, 3 only makes him
// look around and 5 is not heard. In the chase, 3 keeps him going while exactly 5 loses her, so
// that limit itself is already outside. The player at 3, 0.5 is about 80 degrees off his heading,
// beyond the view cone.
INSTANTIATE_TEST_SUITE_P(
    Npc, Transitions,
    ::testing::Values(
        Case{"seen ahead in the open", {0, 0, 5}, From::Patrol, To::Chase, false, "Detect"},
        Case{"ahead but behind a wall", {0, 0, 5}, From::Patrol, To::Patrol, std::nullopt, nullptr, true},
        Case{"heard close behind", {0, 0, -0.75f}, From::Patrol, To::Chase, false, "DetectFromBack"},
        Case{"heard far behind: he looks around", {0, 0, -3}, From::Patrol, To::Patrol, true, nullptr},
        Case{"behind beyond hearing", {0, 0, -5}, From::Patrol, To::Patrol, false, nullptr},
        Case{"beyond the view radius", {0, 0, -9}, From::Patrol, To::Patrol, std::nullopt, nullptr},
        Case{"beside him, outside the cone", {3, 0, 0.5f}, From::Patrol, To::Patrol, true, nullptr},
        Case{"still within chase range", {0, 0, 3}, From::Chase, To::Chase, std::nullopt, nullptr},
        Case{"lost at exactly the chase range",
             {0, 0, 5},
             From::Chase,
             To::Patrol,
             std::nullopt,
             "TargetLost"},
        Case{"caught within reach", {0, 0, 0.8f}, From::Chase, To::Caught, std::nullopt, nullptr}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "seen ahead in the open"
        // becomes seen_ahead_in_the_open. Two descriptions that differ only in punctuation would
        // collide. The cast is needed because isalnum is undefined for negative char values.
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(AIStateMachine, TheLastTransitionThatLeavesWinsAndTheSentinelKeepsTheReaction) {
    Npc n({0, 0, -20});
    auto a = std::make_shared<AIState>();
    auto b = std::make_shared<AIState>();
    auto yes = std::make_shared<TargetCaughtCondition>();
    // She is 20 away, so a radius of 100 makes this condition true and the radius of 0 below makes
    // the other one false.
    yes->CaughtRadius = 100; // true
    auto no = std::make_shared<TargetCaughtCondition>();
    no->CaughtRadius = 0; // false
    // Each entry is condition, state if true, state if false. The first leads to a and the second
    // to b, with remain on the side not taken. Both therefore want to leave, and ending in b shows
    // that the later one overrides the earlier.
    n.patrol->Transitions = {{yes, a, n.remain}, {no, n.remain, b}};
    n.w.Step();
    EXPECT_TRUE(n.In(b)) << "the second transition decides";

    n.ai->CurrentState = n.patrol;
    // Both flags are raised by hand so that each transition below shows whether it clears them.
    // Only the remain state leaves them alone; naming the current state counts as entering it
    // anew.
    n.ai->Reacting = n.ai->SingleReaction = true;
    n.ai->TransitionToState(n.remain);
    EXPECT_TRUE(n.ai->SingleReaction) << "staying keeps the reaction played";
    n.ai->TransitionToState(n.patrol);
    EXPECT_FALSE(n.ai->SingleReaction) << "re-entering the same state plays it again";
    EXPECT_FALSE(n.ai->Reacting);
}

TEST(AIStateMachine, CaughtFailsTheLevelOnceAndSaysSo) {
    Npc n({0, 0, 0.5f});
    n.ai->CurrentState = n.chase;
    // At 0.5 she is within reach from the start, so most of these ten frames are spent in the
    // caught state. A message logged on each of them would make the count below larger than one.
    n.w.RunFrames(10);
    EXPECT_TRUE(n.In(n.caught));
    EXPECT_EQ(n.w.Log().Count("AIController: no caught cutscene here; the level fails instead"), 1u);
}
