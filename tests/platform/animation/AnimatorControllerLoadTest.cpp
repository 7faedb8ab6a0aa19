/*
 * Feeds broken controller and clip files to the asset loader and checks that loading yields null
 * along with messages precise enough to find the mistake. Most controller mistakes are rows of a
 * table run through one parameterized test, which pastes the row's JSON into an otherwise valid
 * file. The remaining tests write their whole file themselves. Errors are gathered in a
 * `LoadContext`, fresh for each load, so the messages seen belong to that load.
 */
#include "platform/animation/AnimationTestSupport.hpp"

#include "platform/animation/AnimationClip.hpp"

namespace animation_test {
namespace {

using namespace platform;

// One broken controller. The two JSON fields are pasted into the file as they stand, so each must
// be a complete array, "[]" when there is nothing to list. `Name` becomes part of the test's name
// and may hold just letters, digits and underscores.
struct BadController {
    const char* Name;
    const char* States;      // the base layer's "States" list
    const char* Transitions; // and its "Transitions"
    const char* Problem;     // expected in one of the messages
};

class ControllerLoadErrors : public AnimatorTest, public ::testing::WithParamInterface<BadController> {};

TEST_P(ControllerLoadErrors, ControllerLoad_BadNamesAreLoadErrorsThatNameThem) {
    const BadController& c = GetParam();
    // The clip that the rows refer to must really exist; otherwise a missing clip would add its
    // own error to the one under test.
    WriteAsset("Clip", HipsTurnClip(1.0f, true));
    // Declares one Float and one Bool, so a row can name a parameter that is absent ("Sped") or
    // one whose type does not suit the condition ("Speed" with "If").
    WriteAsset("Bad", std::string(R"({"type": "AnimatorController",
        "Parameters": [{"Name": "Speed", "Type": "Float"}, {"Name": "Go", "Type": "Bool"}],
        "Layers": [{"Name": "Base", "States": )") +
                          c.States + R"(, "Transitions": )" + c.Transitions + "}]}");
    LoadContext ctx;
    // The fixture's `LoadController` is avoided here because it would turn the expected errors
    // into test failures.
    EXPECT_EQ(w.Engine().Assets().Load<AnimatorController>("Bad", ctx), nullptr);
    ASSERT_TRUE(ctx.Failed());
    // The messages are joined because a row fixes what one of them says, not how many there are or
    // in which order they come.
    std::string all;
    for (const std::string& e : ctx.Errors())
        all += e + "\n";
    EXPECT_NE(all.find(c.Problem), std::string::npos) << all;
    // The name in the content folder is checked apart from the problem text, since a good
    // description is of little use without knowing which file it concerns.
    EXPECT_NE(all.find("Bad.json"), std::string::npos) << "messages name the file: " << all;
}

// A sound state list for the rows whose mistake lies in the transitions, so that nothing else in
// the file is wrong.
const char* TwoStates = R"([{"Name": "Idle", "Clip": "Clip"}, {"Name": "Walk", "Clip": "Clip"}])";

// Each row breaks one thing and quotes the message expected for it. Misspellings such as 'Sped'
// and 'Lable' are the input being tested: correcting them would make the file load and the row
// fail. Rewording a loader message means changing its row here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerLoadErrors,
    ::testing::Values(
        BadController{"UnknownDestination", TwoStates,
                      R"([{"From": "Idle", "To": "Run", "Conditions": [{"Parameter": "Go", "Mode": "If"}]}])",
                      "layer 'Base': transition 'Idle' -> 'Run': unknown destination state 'Run'"},
        BadController{"UnknownSource", TwoStates,
                      R"([{"From": "Sit", "To": "Walk", "Conditions": [{"Parameter": "Go", "Mode": "If"}]}])",
                      "unknown source state 'Sit'"},
        BadController{
            "UnknownParameter", TwoStates,
            R"([{"From": "Idle", "To": "Walk", "Conditions": [{"Parameter": "Sped", "Mode": "Greater"}]}])",
            "transition 'Idle' -> 'Walk': a condition names unknown parameter 'Sped'"},
        BadController{
            "ConditionOfTheWrongType", TwoStates,
            R"([{"From": "Idle", "To": "Walk", "Conditions": [{"Parameter": "Speed", "Mode": "If"}]}])",
            "a condition cannot use parameter 'Speed' of type Float"},
        BadController{"NoConditionNoExitTime", TwoStates, R"([{"From": "Idle", "To": "Walk"}])",
                      "needs conditions or an exit time"},
        BadController{"UnknownBlendParameter",
                      R"([{"Name": "Move", "BlendTree": {"Parameter": "Forward",
                           "Children": [{"Clip": "Clip", "Threshold": 0}, {"Clip": "Clip", "Threshold": 1}]}}])",
                      "[]", "state 'Move': blend tree: the blend tree names unknown parameter 'Forward'"},
        BadController{"MissingClip", R"([{"Name": "Idle", "Clip": "NoSuchClip"}])", "[]", "NoSuchClip"},
        BadController{"DuplicateState", R"([{"Name": "Idle", "Clip": "Clip"}, {"Name": "Idle"}])", "[]",
                      "state 'Idle': the state name is used twice"},
        BadController{"UnknownBehaviourType",
                      R"([{"Name": "Idle", "Behaviours": [{"type": "NoSuchBehaviour"}]}])", "[]",
                      "unknown state behaviour type 'NoSuchBehaviour'"},
        BadController{
            "UnknownBehaviourField",
            R"([{"Name": "Idle", "Behaviours": [{"type": "AnimationTest::RecordingBehaviour", "Lable": "x"}]}])",
            "[]", "unknown field 'Lable'"},
        BadController{"ComponentIsNoBehaviour", R"([{"Name": "Idle", "Behaviours": [{"type": "Animator"}]}])",
                      "[]", "'Animator' is not a state machine behaviour"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A state without a clip is accepted, so the missing default state is the sole fault and exactly
// one error is expected. The count is asserted before the first message is read, as indexing an
// empty list would be undefined.
TEST_F(AnimatorTest, ControllerLoad_DefaultStateMustExist) {
    WriteAsset("NoDefault", R"({"type": "AnimatorController", "Layers": [{"Name": "Base",
        "DefaultState": "Sleep", "States": [{"Name": "Idle"}]}]})");
    LoadContext ctx;
    EXPECT_EQ(w.Engine().Assets().Load<AnimatorController>("NoDefault", ctx), nullptr);
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_NE(ctx.Errors()[0].find("default state 'Sleep' is not a state of the layer"), std::string::npos);
}

TEST_F(AnimatorTest, ClipLoad_UnknownBoneIsALoadError) {
    // The curve has no keys at all, which leaves the bone name as the one thing to complain about.
    WriteAsset("Broken", R"({"type": "AnimationClip", "Length": 1, "Curves": [{"Bone": "Tail"}]})");
    LoadContext ctx;
    EXPECT_EQ(w.Engine().Assets().Load<AnimationClip>("Broken", ctx), nullptr);
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_NE(ctx.Errors()[0].find("unknown value 'Tail'"), std::string::npos) << ctx.Errors()[0];
}

TEST_F(AnimatorTest, ClipLoad_KeyProblemsAreNamedByBone) {
    // Holds two faults in one curve: rotation keys that go back from 0.5 to 0.2, and a position
    // key at 1.5 in a clip of length 1.
    WriteAsset("Broken", R"({"type": "AnimationClip", "Length": 1, "Curves": [{"Bone": "Head",
        "Rotations": [{"Time": 0.5, "Value": [0, 0, 0]}, {"Time": 0.2, "Value": [0, 10, 0]}],
        "Positions": [{"Time": 1.5, "Value": [0, 0, 0]}]}]})");
    LoadContext ctx;
    EXPECT_EQ(w.Engine().Assets().Load<AnimationClip>("Broken", ctx), nullptr);
    std::string all;
    for (const std::string& e : ctx.Errors())
        all += e + "\n";
    // Both messages must come from the same load, so the loader may not stop at the first fault.
    // Each names the bone and the kind of key, and the second also gives the key's index, counted
    // from 0.
    EXPECT_NE(all.find("curve of bone 'Head' rotations: key times must increase"), std::string::npos) << all;
    EXPECT_NE(all.find("curve of bone 'Head' positions: key 0 at 1.5"), std::string::npos) << all;
}

} // namespace
} // namespace animation_test
