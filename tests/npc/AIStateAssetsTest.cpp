// The state graph as content: states, actions and conditions are assets naming each other in
// a loop, with lists of the abstract action and condition types holding concrete ones.

#include "support/TestWorld.hpp"

#include "npc/AIActions.hpp"
#include "npc/AIConditions.hpp"
#include "npc/AIState.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace Nook;

// Loads one state by name and follows its references through the whole graph, then loads a state
// with an incomplete transition to see the error it reports.
TEST(AIStateAssets, APatrolChaseLoopLoadsWithConcreteActionsAndConditions) {
    testing_support::TestWorld w;
    // The files may refer to each other in any order, but all of them are written before the first
    // Load, which resolves the names. Stay has neither actions nor transitions and serves as a
    // plain end point.
    w.Content().Write("assets/Stay.json", R"({"type": "Nook::AIState"})");
    w.Content().Write("assets/Patrol.json", R"({"type": "Nook::AIState", "Actions": ["Walk"],
        "Transitions": [{"Condition": "SeeHer", "TrueState": "Chase", "FalseState": "Stay"}]})");
    w.Content().Write("assets/Chase.json", R"({"type": "Nook::AIState", "Actions": ["Run"],
        "Transitions": [{"Condition": "Near", "TrueState": "Stay", "FalseState": "Patrol"}]})");
    w.Content().Write("assets/Walk.json", R"({"type": "Nook::PatrolAction", "PatrolSpeed": 0.7})");
    w.Content().Write("assets/Run.json", R"({"type": "Nook::ChaseAction"})");
    w.Content().Write("assets/SeeHer.json", R"({"type": "Nook::LookForPlayerCondition", "viewRadius": 6,
        "viewAngle": 100})");
    w.Content().Write("assets/Near.json", R"({"type": "Nook::ChaseCondition", "ChaseRadius": 4})");
    // FalseState is left out on purpose; the rest of the transition is valid, so the error can
    // only come from the missing state.
    w.Content().Write("assets/Broken.json", R"({"type": "Nook::AIState",
        "Transitions": [{"Condition": "Near", "TrueState": "Chase"}]})");
    LoadContext ctx;
    const AssetRef<AIState> patrol = w.Engine().Assets().Load<AIState>("Patrol", ctx);
    ASSERT_NE(patrol, nullptr);
    EXPECT_FALSE(ctx.Failed());
    ASSERT_EQ(patrol->Actions.size(), 1u);
    // The list holds the abstract action type, so the cast shows that the type named in the file
    // decided which class was built. A wrong class gives null and stops the test at the assertion.
    const auto* walk = dynamic_cast<const PatrolAction*>(patrol->Actions[0].get());
    ASSERT_NE(walk, nullptr);
    EXPECT_FLOAT_EQ(walk->PatrolSpeed, 0.7f);
    const auto* see = dynamic_cast<const LookForPlayerCondition*>(patrol->Transitions[0].Condition.get());
    ASSERT_NE(see, nullptr);
    EXPECT_FLOAT_EQ(see->viewAngle, 100.0f);
    EXPECT_EQ(see->DetectAnimationState, "Detect") << "defaults stay where the file says nothing";
    const AIState& chase = *patrol->Transitions[0].TrueState;
    // Run.json names no speed, so 1.0 is the class default. This is a cast to a reference, which
    // throws on a wrong type instead of giving null.
    EXPECT_FLOAT_EQ(dynamic_cast<const ChaseAction&>(*chase.Actions[0]).ChaseSpeed, 1.0f);
    // Pointers are compared, not contents: a second copy of Patrol would look the same but would
    // not close the loop.
    EXPECT_EQ(chase.Transitions[0].FalseState.get(), patrol.get()) << "the loop closes on the same asset";

    // A separate context keeps these errors apart from the first load, which had to finish without
    // one.
    LoadContext bad;
    w.Engine().Assets().Load<AIState>("Broken", bad);
    ASSERT_TRUE(bad.Failed());
    EXPECT_NE(bad.Errors()[0].find("needs a Condition, a TrueState and a FalseState"), std::string::npos)
        << bad.Errors()[0];
}
