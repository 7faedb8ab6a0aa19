/*
 * Loads scenes and templates from JSON text and checks both the objects that result and the
 * messages that refuse bad content. Good scenes are read back through the world by name or tag.
 * Broken ones run through a table in which a case pairs a scene, and the files it needs, with part
 * of the message it must cause. The journal records behaviour callbacks, so an empty one shows
 * that nothing woke. Further tests cover replacing, additive, asynchronous and mid-frame loads,
 * and the last one feeds randomly edited scenes to the loader.
 */
#include "support/Probes.hpp"
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace platform;
using namespace testing_support;

namespace {

// Player refers to Camera, which is listed after it, so references can be resolved only once the
// objects of the file exist. "Player/Hand" is a path from a root object down to its child. The
// fuzz test uses the same text as its starting point.
const char* GoodScene = R"({"objects": [
  {"name": "Player", "tag": "Player", "layer": 8, "position": [1, 0, 2], "rotation": [0, 90, 0],
   "components": [{"type": "Test::Recorder", "Count": 4, "Speed": 2.5, "Flag": true, "Offset": [1, 2, 3],
                   "Words": ["a", "b"], "Other": "Camera", "Node": "Player/Hand", "Peer": "Camera"}],
   "children": [{"name": "Hand", "position": [0, 1, 0]}]},
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Test::Recorder", "enabled": false}]}
]})";

} // namespace

TEST(SceneLoad, FieldsTransformsAndReferencesArriveFromTheFile) {
    TestWorld w;
    w.WriteScene("Good", GoodScene);
    ASSERT_TRUE(w.Scenes().LoadScene("Good"));
    GameObject* player = w.World().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* r = player->GetComponent<Recorder>();
    EXPECT_EQ(r->Count, 4);
    EXPECT_FLOAT_EQ(r->Speed, 2.5f);
    EXPECT_TRUE(r->Flag);
    EXPECT_EQ(r->Offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(r->Words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(r->Other.Get(), w.World().Find("Camera"));
    // A reference of this kind yields the child's transform, whereas Other above yields a game
    // object and Peer below a component, all three written as plain paths in the file.
    EXPECT_EQ(r->Node.Get(), &player->transform().GetChild(0)->transform());
    EXPECT_EQ(r->Peer.Get(), w.World().Find("Camera")->GetComponent<Recorder>());
    EXPECT_EQ(player->Layer(), 8);
    // Player stands at height 0 and is turned about the vertical axis, so the child's local height
    // of 1 is also its world height.
    EXPECT_NEAR(player->transform().GetChild(0)->Position().y, 1.0f, 1e-6f);
    EXPECT_FALSE(w.World().Find("Camera")->GetComponent<Recorder>()->Enabled());
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name, "Good");
}

// One row of the table: a scene that must fail to load and the text that must appear among its
// errors.
struct BrokenCase {
    // Becomes part of the test's name through the lambda at the end of the table, so it must be
    // unique and made of letters, digits and underscores.
    const char* name;
    const char* json;     // "<NUL>" stands for a NUL byte, "<DEEP>" for a list nested 200,000 deep
    const char* expected; // part of one message that names the problem
    // Written to the content before the scene is loaded, since templates and assets named by the
    // scene are looked up there.
    std::vector<std::pair<const char*, const char*>> files = {}; // more content: path, text
};

class SceneLoadErrors : public ::testing::TestWithParam<BrokenCase> {};

// Fills in what a row can't hold as written: a real NUL would end the C string early, and the deep
// list would be 400,000 characters long. Just the first marker of each kind is replaced.
std::string Expand(std::string text) {
    if (auto at = text.find("<NUL>"); at != std::string::npos) text.replace(at, 5, std::string(1, '\0'));
    // In "deep_event_argument" the args list is the eighth level and opens at column 131. The
    // 249th bracket put in therefore opens level 257 at column 380, which is where the expected
    // message places the error.
    if (auto at = text.find("<DEEP>"); at != std::string::npos)
        text.replace(at, 6, std::string(200000, '[') + std::string(200000, ']'));
    return text;
}

TEST_P(SceneLoadErrors, NameTheFileThePathAndTheProblemAndLoadNothing) {
    const BrokenCase& c = GetParam();
    TestWorld w;
    // With this sound present, the "unknown_sound" case looks for a missing name in a folder that
    // is not empty.
    testing_support::WriteWav(w.Content().Path() / "sounds" / "coo.wav", {});
    for (const auto& [path, text] : c.files)
        w.Content().Write(path, text);
    w.WriteScene("Broken", Expand(c.json));
    EXPECT_FALSE(w.Scenes().LoadScene("Broken"));
    const std::vector<std::string>& errors = w.Scenes().LastErrors();
    // Asserted because the loop below would pass without checking anything if there were no
    // messages.
    ASSERT_FALSE(errors.empty());
    std::string all;
    for (const std::string& message : errors) {
        all += message + "\n";
        // Finds the first mention of the file, then searches from one character further on, so a
        // message that names the file twice is caught as well as one that omits it.
        const std::size_t first = message.find("Broken.json");
        EXPECT_NE(first, std::string::npos) << message;
        EXPECT_EQ(message.find("Broken.json", first + 1), std::string::npos)
            << "the file is named once: " << message;
        // That text starts the JSON library's own exception messages, which must not show through
        // to the reader.
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
    // Searched for in all the messages together, so a case may cause other errors besides the one
    // it is about.
    EXPECT_NE(all.find(c.expected), std::string::npos) << all;
    // Failing halfway is not enough: objects described before the faulty part must not stay in the
    // world either.
    EXPECT_EQ(w.World().ObjectCount(), 0u) << "a broken scene leaves nothing behind";
    EXPECT_TRUE(Journal().empty()) << "nothing woke";

    // The content check reports the same problem through the same loader.
    LoadContext check;
    // Uses a context of its own, apart from LastErrors, so a match here can't come from the load
    // above.
    w.Scenes().Validate("Broken", check);
    std::string checked;
    for (const std::string& message : check.Errors())
        checked += message + "\n";
    EXPECT_NE(checked.find(c.expected), std::string::npos) << checked;
}

// The template shared by the override and placement cases: a root with one recorder and one child.
const char* Toy =
    R"({"name": "Toy", "components": [{"type": "Test::Recorder", "Count": 1}], "children": [{"name": "Grip"}]})";

// Both arguments are pasted in as raw JSON lists, so the caller must pass valid list text, such as
// "[]" for no parameters. The one layer is named "Base", the name that the animation event case
// expects in its message.
std::string Controller(const std::string& parameters, const std::string& states) {
    return R"({"type": "AnimatorController", "Parameters": )" + parameters +
           R"(, "Layers": [{"Name": "Base", "States": )" + states + "}]}";
}

// The name goes between quotes as it is and must match an asset file that the case writes, so
// "Type4" needs assets/Type4.json.
std::string WithController(const std::string& name) {
    return R"({"objects": [{"name": "Figure", "components": [{"type": "Animator", "Controller": ")" + name +
           R"("}]}]})";
}

// The valid types run from 0 to 3, so 4 and the -1 below are the nearest values outside either
// end.
const std::string BadType4 = Controller(R"([{"Name": "P", "Type": 4}])", R"([{"Name": "Idle"}])");
const std::string BadTypeMinus1 = Controller(R"([{"Name": "P", "Type": -1}])", R"([{"Name": "Idle"}])");
// Written out in full because Controller has no place for a mask.
const std::string MaskMinus1 =
    R"({"type": "AnimatorController", "Layers": [{"Name": "Base", "Mask": [-1], "States": [{"Name": "Idle"}]}]})";
const std::string Mask500 =
    R"({"type": "AnimatorController", "Layers": [{"Name": "Base", "Mask": [500], "States": [{"Name": "Idle"}]}]})";
const std::string MissingClip = Controller("[]", R"([{"Name": "Idle", "Clip": "NoSuchClip"}])");
// The event names the operation "Boom", but the figure that plays the clip carries just an
// Animator, so no behaviour is there to receive it.
const std::string EventClip =
    R"({"type": "AnimationClip", "Length": 1, "Events": [{"Time": 0.5, "Name": "Boom"}]})";
const std::string EventController = Controller("[]", R"([{"Name": "Idle", "Clip": "BoomClip"}])");
// The table picks these by index, so the order matters: 0 and 1 are the parameter types, 2 and 3
// the masks, 4 the missing clip and 5 the event. Rows keep bare c_str() pointers into these
// strings and the ones above, which is why they live at namespace scope and not in temporaries.
const std::string WithAnimators[] = {WithController("Type4"),      WithController("TypeMinus1"),
                                     WithController("MaskMinus1"), WithController("Mask500"),
                                     WithController("Clipless"),   WithController("Booming")};

// Columns in the messages count from 1: in "not_json" the second comma is the 28th character, and
// in "nul_byte" the valid object is 28 characters long, so the NUL is at 29. The number cases sit
// where a narrowing cast would hide the problem. The layer 4294967296 is 2 to the 32, which cut to
// 32 bits becomes 0, a valid layer, so the range must be checked before converting. Likewise 1e39
// is finite as a double but exceeds the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadErrors,
    ::testing::Values(
        BrokenCase{"not_json", R"({"objects": [ {"name": "A",, ]})",
                   "not valid JSON (line 1, column 28): syntax error"},
        BrokenCase{"no_objects", R"({"things": []})", "unknown scene key 'things'"},
        BrokenCase{"unknown_type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   "A: component 'Nope': unknown component type 'Nope'"},
        BrokenCase{
            "unknown_field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Test::Recorder", "Colour": 1}]}]}]})",
            "A/B: component 'Test::Recorder': unknown field 'Colour'"},
        BrokenCase{
            "wrong_type",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "Count": "four"}]}]})",
            "field 'Count': expected an integer, got a text"},
        BrokenCase{"wrong_vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
                   "expected a list of 3 numbers"},
        BrokenCase{
            "dangling_ref",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "Other": "Ghost"}]}]})",
            "field 'Other': dangling reference: no object at 'Ghost'"},
        BrokenCase{
            "missing_component",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "Peer": "B"}]}, {"name": "B"}]})",
            "object 'B' has no component Test::Recorder"},
        BrokenCase{
            "unknown_operation",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "OnFire": [{"target": "A", "component": "Test::Recorder", "operation": "Boom"}]}]}]})",
            "unknown operation 'Boom'"},
        BrokenCase{
            "wrong_args",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "OnFire": [{"target": "A", "component": "Test::Recorder", "operation": "SetCount", "args": ["x"]}]}]}]})",
            "operation 'SetCount'"},
        BrokenCase{"bad_layer", R"({"objects": [{"name": "A", "layer": 40}]})", "layer must be 0 to 31"},
        BrokenCase{"missing_template", R"({"objects": [{"template": "Nothing"}]})",
                   "no template named 'Nothing'"},
        BrokenCase{"object_not_object", R"({"objects": [42]})", "expected an object description"},
        // Hostile and careless content: every one is a load error, none crashes or hangs.
        BrokenCase{"list_overridden_twice",
                   R"({"objects": [{"name": "Floor"}, {"template": "Toy", "overrides": [
                       {"path": "", "component": "Test::Recorder", "fields": {"Others": ["Floor", "Floor"]}},
                       {"path": "", "component": "Test::Recorder", "fields": {"Others": ["Floor", "Floor", "Floor"]}}]}]})",
                   "override 1: override 'Test::Recorder': field 'Others' is overridden twice",
                   {{"templates/Toy.json", Toy}}},
        BrokenCase{"parameter_type_4",
                   WithAnimators[0].c_str(),
                   "field 'Type': value 4 is not one of Float, Int, Bool, Trigger (0 to 3)",
                   {{"assets/Type4.json", BadType4.c_str()}}},
        BrokenCase{"parameter_type_minus_1",
                   WithAnimators[1].c_str(),
                   "field 'Type': value -1 is not one of Float",
                   {{"assets/TypeMinus1.json", BadTypeMinus1.c_str()}}},
        BrokenCase{
            "tween_ease_99",
            R"({"objects": [{"name": "A", "components": [{"type": "Tween", "Presets": [{"Ease": 99}]}]}]})",
            "field 'Presets'[0]: field 'Ease': value 99 is not one of"},
        BrokenCase{"text_alignment_minus_7",
                   R"({"objects": [{"name": "A", "components": [{"type": "Text", "Alignment": -7}]}]})",
                   "field 'Alignment': value -7 is not one of"},
        BrokenCase{
            "blend_style_1000",
            R"({"objects": [{"name": "A", "components": [{"type": "CameraBrain", "DefaultBlend": {"Style": 1000}}]}]})",
            "field 'Style': value 1000 is not one of Cut"},
        BrokenCase{"mask_bone_minus_1",
                   WithAnimators[2].c_str(),
                   "field 'Mask'[0]: value -1 is not one of Hips",
                   {{"assets/MaskMinus1.json", MaskMinus1.c_str()}}},
        BrokenCase{"mask_bone_500",
                   WithAnimators[3].c_str(),
                   "field 'Mask'[0]: value 500 is not one of Hips",
                   {{"assets/Mask500.json", Mask500.c_str()}}},
        BrokenCase{"layer_2_to_the_32", R"({"objects": [{"name": "A", "layer": 4294967296}]})",
                   "A: 'layer': integer 4294967296 is out of range (-2147483648 to 2147483647)"},
        BrokenCase{
            "integer_beyond_int",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "Count": 18446744073709551615}]}]})",
            "field 'Count': integer 18446744073709551615 is out of range"},
        BrokenCase{
            "event_argument_beyond_int",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "OnFire": [{"target": "A", "component": "Test::Recorder", "operation": "SetCount", "args": [3000000000]}]}]}]})",
            "call 0: integer 3000000000 is out of range"},
        BrokenCase{
            "float_beyond_float",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "Speed": 1e39}]}]})",
            "field 'Speed': number 1e+39 is out of range for a float"},
        BrokenCase{"vector_beyond_float", R"({"objects": [{"name": "A", "position": [0, -4e38, 0]}]})",
                   "'position': number -4e+38 is out of range for a float"},
        BrokenCase{"number_beyond_double", R"({"objects": [{"name": "A", "position": [0, 1e309, 0]}]})",
                   "not valid JSON"},
        BrokenCase{
            "deep_event_argument",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "OnFire": [{"target": "A", "operation": "SetActive", "args": [<DEEP>]}]}]}]})",
            "not valid JSON (line 1, column 380): nested more than 256 deep"},
        BrokenCase{"template_placing_itself_twice",
                   R"({"objects": [{"template": "Self"}]})",
                   "template 'Self' places itself (Self -> Self)",
                   {{"templates/Self.json",
                     R"({"name": "Self", "children": [{"template": "Self"}, {"template": "Self"}]})"}}},
        BrokenCase{"templates_placing_each_other",
                   R"({"objects": [{"template": "Ping"}]})",
                   "template 'Ping' places itself (Ping -> Pong -> Ping)",
                   {{"templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})"},
                    {"templates/Pong.json",
                     R"({"name": "Pong", "children": [{"template": "Ping"}, {"template": "Ping"}]})"}}},
        BrokenCase{"nul_byte", R"({"objects": [{"name": "A"}]}<NUL>{"junk": )",
                   "not valid JSON (line 1, column 29): a NUL byte"},
        BrokenCase{"placement_children_not_a_list",
                   R"({"objects": [{"template": "Toy", "children": 5}]})",
                   "Toy: expected a \"children\" list, got an integer",
                   {{"templates/Toy.json", Toy}}},
        BrokenCase{"placement_name_not_a_text",
                   R"({"objects": [{"template": "Toy", "name": 42}]})",
                   "'name': expected a text, got an integer",
                   {{"templates/Toy.json", Toy}}},
        BrokenCase{
            "override_path_not_a_text",
            R"({"objects": [{"template": "Toy", "overrides": [{"path": 7, "component": "Test::Recorder", "fields": {"Count": 2}}]}]})",
            "override 0: 'path': expected a path in the template, got an integer",
            {{"templates/Toy.json", Toy}}},
        BrokenCase{"unknown_sound",
                   R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "Clip": "meow"}]}]})",
                   "component 'AudioSource': field 'Clip': no sound named 'meow' (sounds/meow.wav)"},
        BrokenCase{"unknown_animation_clip",
                   WithAnimators[4].c_str(),
                   "no asset named 'NoSuchClip'",
                   {{"assets/Clipless.json", MissingClip.c_str()}}},
        BrokenCase{
            "animation_event_without_receiver",
            WithAnimators[5].c_str(),
            "Figure: component 'Animator': field 'Controller': animation event 'Boom' (layer 'Base', state "
            "'Idle'): no behaviour of the object has an operation 'Boom'",
            {{"assets/Booming.json", EventController.c_str()}, {"assets/BoomClip.json", EventClip.c_str()}}},
        BrokenCase{
            "broken_member_of_an_asset_loop",
            R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "State": "Loop1"}]}]})",
            "asset 'Loop1' is a Test::State, not a Test::Action",
            {{"assets/Loop1.json", R"({"type": "Test::State", "Next": "Loop2"})"},
             {"assets/Loop2.json", R"({"type": "Test::State", "Next": "Loop1", "Actions": ["Loop1"]})"}}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(SceneLoad, EveryProblemOfAFileIsReported) {
    TestWorld w;
    w.WriteScene("Many", R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}, {"type": "Test::Recorder", "Count": 1.5, "Other": "Ghost"}]}]})");
    EXPECT_FALSE(w.Scenes().LoadScene("Many"));
    // The three are the unknown type "Nope", the fractional Count and the dangling reference to
    // "Ghost". Loading must therefore go on past the first problem and reach the second component
    // and both its fields.
    EXPECT_EQ(w.Scenes().LastErrors().size(), 3u);
}

TEST(SceneLoad, TemplatesPlaceWithOverridesAndInternalReferences) {
    TestWorld w;
    // Node is written with the template's own root name, "Toy/Grip", though both placements below
    // are given other names.
    w.WriteTemplate("Toy", R"({"name": "Toy", "tag": "Pickable", "components": [
        {"type": "Test::Recorder", "Count": 1, "Node": "Toy/Grip"}],
      "children": [{"name": "Grip"}]})");
    // An empty override path means the template's root object. The override may name "Floor",
    // which belongs to the scene and is listed last.
    w.WriteScene("Room", R"({"objects": [
      {"template": "Toy", "name": "Plane", "position": [3, 0, 0],
       "overrides": [{"path": "", "component": "Test::Recorder", "fields": {"Count": 7, "Other": "Floor"}}]},
      {"template": "Toy", "name": "Train"},
      {"name": "Floor"}]})");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list after a good load.
    ASSERT_TRUE(w.Scenes().LoadScene("Room")) << w.Scenes().LastErrors().front();
    GameObject* plane = w.World().Find("Plane");
    GameObject* train = w.World().Find("Train");
    ASSERT_TRUE(plane && train);
    EXPECT_EQ(plane->GetComponent<Recorder>()->Count, 7);
    // Train comes from the same template without overrides, so its 1 shows that Plane's 7 did not
    // leak into the template.
    EXPECT_EQ(train->GetComponent<Recorder>()->Count, 1);
    EXPECT_EQ(plane->GetComponent<Recorder>()->Other.Get(), w.World().Find("Floor"));
    // Each placement must point to its own Grip, which would fail if "Toy/Grip" were looked up as
    // a path in the scene.
    EXPECT_EQ(plane->GetComponent<Recorder>()->Node.Get(), plane->transform().Find("Grip"));
    EXPECT_EQ(train->GetComponent<Recorder>()->Node.Get(), train->transform().Find("Grip"));
    EXPECT_EQ(plane->Tag(), "Pickable");

    // Instantiating by name builds from the template, so the clone is called after "Toy" and not
    // after a placement.
    GameObject* clone = w.Scenes().Instantiate("Toy");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Toy(Clone)");
    GameObject* copy = w.Scenes().Instantiate(*plane);
    EXPECT_EQ(copy->Name(), "Plane(Clone)");
    // Copying a live object takes its present values: 7 from the override, not the template's 1,
    // and the position given in the scene.
    EXPECT_EQ(copy->GetComponent<Recorder>()->Count, 7);
    EXPECT_NEAR(copy->transform().Position().x, 3.0f, 1e-6f);
}

TEST(SceneLoad, SingleLoadReplacesScenesButKeepsObjectsKeptAcrossLoads) {
    TestWorld w;
    w.WriteScene("One", R"({"objects": [{"name": "Music", "tag": "BGM"}, {"name": "OneThing"}]})");
    w.WriteScene("Two", R"({"objects": [{"name": "TwoThing"}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("One"));
    // Marked between the two loads, so the second one finds Music already exempt while OneThing is
    // still an ordinary object of the scene.
    w.World().KeepAcrossLoads(*w.World().Find("Music"));
    ASSERT_TRUE(w.Scenes().LoadScene("Two"));
    EXPECT_NE(w.World().FindWithTag("BGM"), nullptr);
    EXPECT_EQ(w.World().Find("OneThing"), nullptr);
    EXPECT_NE(w.World().Find("TwoThing"), nullptr);
    // The default mode replaced the scene before; in additive mode TwoThing has to survive.
    ASSERT_TRUE(w.Scenes().LoadScene("One", LoadSceneMode::Additive));
    EXPECT_NE(w.World().Find("TwoThing"), nullptr);
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name, "Two") << "an additive load keeps the active scene";
}

TEST(SceneLoad, AsyncLoadReportsProgressOverFramesThenActivates) {
    TestWorld w;
    std::string objects;
    // Builds 500 objects named O0 to O499. The first gets no comma in front, which keeps the list
    // valid JSON.
    for (int i = 0; i < 500; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
                   R"(", "components": [{"type": "Test::Recorder"}]})";
    w.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    // At 100 objects a frame, 500 of them need at least five frames, so progress has several steps
    // to show. Set before the load starts.
    w.Scenes().ObjectsPerFrame = 100;
    auto op = w.Scenes().LoadSceneAsync("Big");
    // Holds the finished load back, so the state just before activation can be looked at.
    op->AllowSceneActivation = false;
    int completions = 0;
    op->Completed.push_back([&](AsyncOperation&) { ++completions; });
    std::vector<float> progress;
    // Twelve frames are more than the building needs, so the last readings are taken while the
    // load is held.
    for (int i = 0; i < 12; ++i) {
        w.Step();
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_GE(progress.size(), 6u);
    EXPECT_LT(progress.front(), 0.9f);
    // Equal neighbours pass this check, which the readings repeated at the hold require; a fall in
    // progress would not.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "holds at 0.9 until activation is allowed";
    EXPECT_TRUE(Journal().empty()) << "nothing wakes before activation";
    // Objects built so far can't be found in the world before activation, so game code can't meet
    // a half-loaded scene.
    EXPECT_EQ(w.World().Find("O1"), nullptr);
    op->AllowSceneActivation = true;
    // A single frame after permission must finish the load, call the completion callback once and
    // wake the objects, beginning with the first in the file.
    w.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(w.World().Find("O499"), nullptr);
    EXPECT_EQ(Journal()[0], "O0.Awake");
}

TEST(SceneLoad, AsyncLoadOfABrokenSceneFailsCleanly) {
    TestWorld w;
    w.WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // Activation is left at its default here: the failure has to end the operation by itself.
    auto op = w.Scenes().LoadSceneAsync("Bad");
    w.RunFrames(3);
    // A failed load also counts as done, so code that waits on IsDone() must ask Failed() as well.
    // The reason is looked for in the log.
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(w.World().ObjectCount(), 0u);
    EXPECT_TRUE(w.Log().ContainsSubstring("unknown component type 'Nope'"));
}

TEST(SceneLoad, LoadRequestedDuringAFrameHappensAtItsEnd) {
    // Asks for a scene from inside its own Update, once, and logs a line after the call to show
    // whether the load ran within it.
    struct Loader : Behaviour {
        bool asked = false;
        void Update() override {
            if (asked) return;
            asked = true;
            Engine::Current().Scenes().LoadScene("Next");
            Journal().push_back("after request");
        }
    };
    TestWorld w;
    w.WriteScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Test::Recorder"}]}]})");
    w.Create("L").AddComponent<Loader>();
    w.Step();
    // The line logged after the request comes before N's first callback, so LoadScene returned
    // without loading. One step is enough for the new scene to wake at the end of that same frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"after request", "N.Awake", "N.OnEnable"}));
    // The load replaces the object whose Update asked for it, which is why it has to wait until
    // that call has returned.
    EXPECT_EQ(w.World().Find("L"), nullptr);
}

// Mutated scene files must never crash the loader: each one loads or fails with messages.
TEST(SceneLoadFuzz, MutatedScenesNeverCrash) {
    // Serves just to write the content files; the edited scenes are loaded in separate worlds that
    // share its folder.
    TestWorld w;
    w.WriteTemplate("Toy", R"({"name": "Toy", "components": [{"type": "Test::Recorder", "Node": "Toy"}]})");
    const std::string seed = GoodScene;
    // Punctuation that breaks or shifts the structure, values of the wrong kind or size, and key
    // names the loader knows, so that some edits stay valid JSON but change the meaning.
    const std::string tokens[] = {"{",
                                  "}",
                                  "[",
                                  "]",
                                  ",",
                                  ":",
                                  "\"",
                                  "null",
                                  "true",
                                  "1e309",
                                  "-1",
                                  "\"Toy\"",
                                  "\"template\"",
                                  "\"components\"",
                                  "\"children\"",
                                  "\"type\"",
                                  "\"Test::Recorder\""};
    // A fixed seed gives the same edits on each run, so a failing case can be repeated.
    std::mt19937 rng(12345);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = seed;
        // One to four edits: a few leave much of the scene intact, which lets the text get past
        // the parser and into the later checks.
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                // Removes one to eight characters; erase stops at the end of the string, so a
                // position near the end needs no check.
                text.erase(at, 1 + rng() % 8);
                break;
            case 1:
                text.insert(at, tokens[rng() % std::size(tokens)]);
                break;
            default:
                // Codes 32 to 126, the printable ASCII characters, since the remainder runs from 0
                // to 94.
                text[at] = static_cast<char>(32 + rng() % 95);
                break;
            }
            // An empty text would make the next edit take a remainder by zero when it picks its
            // position.
            if (text.empty()) text = "{";
        }
        w.WriteScene("Fuzz", text);
        // The database keeps parsed files; a fresh world per case reads the new text.
        TestWorld fresh(w.ContentDir());
        // A scene that loads is also run for two frames, so that trouble in the objects it made
        // can show up in their callbacks.
        if (fresh.Scenes().LoadScene("Fuzz")) {
            ++loaded;
            fresh.RunFrames(2);
        } else {
            // A refusal must come with at least one message.
            EXPECT_FALSE(fresh.Scenes().LastErrors().empty());
        }
    }
    // Guards the test itself: if no edited scene loaded, the branch that runs frames would have
    // gone untested.
    EXPECT_GT(loaded, 0);
}
