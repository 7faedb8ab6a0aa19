/*
 * Plays one animator state through entering, a further frame and leaving, and reads a bool
 * parameter after each of these steps to see what the attached state behaviour wrote. A case
 * supplies the behaviour as JSON, Stage builds it into a controller asset on the "Busy" state, and
 * the test body drives the state changes with Play and one world step each.
 */
#include "support/TestWorld.hpp"

#include "core/AnimatorBools.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/object/GameObject.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// An animator with the states "Idle" and "Busy"; "Busy" carries the behaviour under test.
struct Stage {
    testing_support::TestWorld w;
    Animator* a = nullptr;

    // The text is spliced into the Behaviours array as it stands, so it has to be valid JSON for
    // an array element. The asset is written before Load asks for it.
    explicit Stage(const std::string& behaviour) {
        w.Content().Write("assets/Bools.json", R"({"type": "AnimatorController",
            "Parameters": [{"Name": "Flag", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "DefaultState": "Idle", "States": [{"Name": "Idle"},
                {"Name": "Busy", "Behaviours": [)" +
                                                   behaviour + R"(]}]}]})");
        a = &w.Create("Figure").AddComponent<Animator>();
        LoadContext ctx;
        a->Controller = w.Engine().Assets().Load<AnimatorController>("Bools", ctx);
        w.Step();
    }
};

} // namespace

// The flag after entering the state, after it played a frame more (the flag set to true by
// someone else in between) and after leaving it.
struct BoolCase {
    const char* Name;
    const char* Behaviour;
    bool Before;
    bool OnEnter, OnUpdate, OnExit;
};

class StateBools : public ::testing::TestWithParam<BoolCase> {};

TEST_P(StateBools, FollowTheStateTheyAreAttachedTo) {
    const BoolCase& c = GetParam();
    Stage s(c.Behaviour);
    ASSERT_TRUE(s.a->Controller);
    // For the two set-bool cases the starting value is the opposite of the expected entry value
    // (false to true, true to false), so the write on entering is visible.
    s.a->SetBool("Flag", c.Before);
    s.a->Play("Busy");
    s.w.Step();
    EXPECT_EQ(s.a->GetBool("Flag"), c.OnEnter) << "entered";
    // Setting true from outside tells a behaviour that writes each frame from one that does not:
    // the set-bool cases read false after the step, the exit-bool case still reads true.
    s.a->SetBool("Flag", true);
    s.w.Step();
    EXPECT_EQ(s.a->GetBool("Flag"), c.OnUpdate) << "updated";
    s.a->Play("Idle");
    s.w.Step();
    EXPECT_EQ(s.a->GetBool("Flag"), c.OnExit) << "left";
    EXPECT_TRUE(s.w.Log().Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Behaviours, StateBools,
    ::testing::Values(BoolCase{"SetBoolEachMoment",
                               R"({"type": "m_AnimatorSetBool", "BoolString": "Flag", "BoolEnterValue": true,
                     "BoolUpdate": false, "BoolExitValue": true})",
                               false, true, false, true},
                      BoolCase{"SetBoolDefaultsAreFalse",
                               R"({"type": "m_AnimatorSetBool", "BoolString": "Flag"})", true, false, false,
                               false},
                      BoolCase{"ExitBoolOnlyClearsOnLeaving",
                               R"({"type": "m_AnimatorExitBool", "BoolString": "Flag"})", true, true, true,
                               false}),
    [](const auto& info) { return std::string(info.param.Name); });
