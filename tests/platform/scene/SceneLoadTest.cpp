#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <random>

using namespace platform;
using namespace testing_support;

namespace {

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
    EXPECT_EQ(r->Node.Get(), &player->transform().GetChild(0)->transform());
    EXPECT_EQ(r->Peer.Get(), w.World().Find("Camera")->GetComponent<Recorder>());
    EXPECT_EQ(player->Layer(), 8);
    EXPECT_NEAR(player->transform().GetChild(0)->Position().y, 1.0f, 1e-6f);
    EXPECT_FALSE(w.World().Find("Camera")->GetComponent<Recorder>()->Enabled());
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name, "Good");
}

struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected; // part of the one message that names the problem
};

class SceneLoadErrors : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SceneLoadErrors, NameTheFileThePathAndTheProblemAndLoadNothing) {
    const BrokenCase& c = GetParam();
    TestWorld w;
    w.WriteScene("Broken", c.json);
    EXPECT_FALSE(w.Scenes().LoadScene("Broken"));
    ASSERT_FALSE(w.Scenes().LastErrors().empty());
    const std::string& message = w.Scenes().LastErrors().front();
    EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    EXPECT_EQ(w.World().ObjectCount(), 0u) << "a broken scene leaves nothing behind";
    EXPECT_TRUE(Journal().empty()) << "nothing woke";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoadErrors,
    ::testing::Values(
        BrokenCase{"not_json", R"({"objects": [ {"name": "A",, ]})", "not valid JSON"},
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
        BrokenCase{"object_not_object", R"({"objects": [42]})", "expected an object description"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(SceneLoad, EveryProblemOfAFileIsReported) {
    TestWorld w;
    w.WriteScene("Many", R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}, {"type": "Test::Recorder", "Count": 1.5, "Other": "Ghost"}]}]})");
    EXPECT_FALSE(w.Scenes().LoadScene("Many"));
    EXPECT_EQ(w.Scenes().LastErrors().size(), 3u);
}

TEST(SceneLoad, TemplatesPlaceWithOverridesAndInternalReferences) {
    TestWorld w;
    w.WriteTemplate("Toy", R"({"name": "Toy", "tag": "Pickable", "components": [
        {"type": "Test::Recorder", "Count": 1, "Node": "Toy/Grip"}],
      "children": [{"name": "Grip"}]})");
    w.WriteScene("Room", R"({"objects": [
      {"template": "Toy", "name": "Plane", "position": [3, 0, 0],
       "overrides": [{"path": "", "component": "Test::Recorder", "fields": {"Count": 7, "Other": "Floor"}}]},
      {"template": "Toy", "name": "Train"},
      {"name": "Floor"}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room")) << w.Scenes().LastErrors().front();
    GameObject* plane = w.World().Find("Plane");
    GameObject* train = w.World().Find("Train");
    ASSERT_TRUE(plane && train);
    EXPECT_EQ(plane->GetComponent<Recorder>()->Count, 7);
    EXPECT_EQ(train->GetComponent<Recorder>()->Count, 1);
    EXPECT_EQ(plane->GetComponent<Recorder>()->Other.Get(), w.World().Find("Floor"));
    EXPECT_EQ(plane->GetComponent<Recorder>()->Node.Get(), plane->transform().Find("Grip"));
    EXPECT_EQ(train->GetComponent<Recorder>()->Node.Get(), train->transform().Find("Grip"));
    EXPECT_EQ(plane->Tag(), "Pickable");

    GameObject* clone = w.Scenes().Instantiate("Toy");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Name(), "Toy(Clone)");
    GameObject* copy = w.Scenes().Instantiate(*plane);
    EXPECT_EQ(copy->Name(), "Plane(Clone)");
    EXPECT_EQ(copy->GetComponent<Recorder>()->Count, 7);
    EXPECT_NEAR(copy->transform().Position().x, 3.0f, 1e-6f);
}

TEST(SceneLoad, SingleLoadReplacesScenesButKeepsObjectsKeptAcrossLoads) {
    TestWorld w;
    w.WriteScene("One", R"({"objects": [{"name": "Music", "tag": "BGM"}, {"name": "OneThing"}]})");
    w.WriteScene("Two", R"({"objects": [{"name": "TwoThing"}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("One"));
    w.World().KeepAcrossLoads(*w.World().Find("Music"));
    ASSERT_TRUE(w.Scenes().LoadScene("Two"));
    EXPECT_NE(w.World().FindWithTag("BGM"), nullptr);
    EXPECT_EQ(w.World().Find("OneThing"), nullptr);
    EXPECT_NE(w.World().Find("TwoThing"), nullptr);
    ASSERT_TRUE(w.Scenes().LoadScene("One", LoadSceneMode::Additive));
    EXPECT_NE(w.World().Find("TwoThing"), nullptr);
    EXPECT_EQ(w.Scenes().GetActiveScene()->Name, "Two") << "an additive load keeps the active scene";
}

TEST(SceneLoad, AsyncLoadReportsProgressOverFramesThenActivates) {
    TestWorld w;
    std::string objects;
    for (int i = 0; i < 500; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) +
                   R"(", "components": [{"type": "Test::Recorder"}]})";
    w.WriteScene("Big", R"({"objects": [)" + objects + "]}");
    w.Scenes().ObjectsPerFrame = 100;
    auto op = w.Scenes().LoadSceneAsync("Big");
    op->AllowSceneActivation = false;
    int completions = 0;
    op->Completed.push_back([&](AsyncOperation&) { ++completions; });
    std::vector<float> progress;
    for (int i = 0; i < 12; ++i) {
        w.Step();
        progress.push_back(op->Progress());
        EXPECT_FALSE(op->IsDone());
    }
    EXPECT_GE(progress.size(), 6u);
    EXPECT_LT(progress.front(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "holds at 0.9 until activation is allowed";
    EXPECT_TRUE(Journal().empty()) << "nothing wakes before activation";
    EXPECT_EQ(w.World().Find("O1"), nullptr);
    op->AllowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(completions, 1);
    EXPECT_NE(w.World().Find("O499"), nullptr);
    EXPECT_EQ(Journal()[0], "O0.Awake");
}

TEST(SceneLoad, AsyncLoadOfABrokenSceneFailsCleanly) {
    TestWorld w;
    w.WriteScene("Bad", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    auto op = w.Scenes().LoadSceneAsync("Bad");
    w.RunFrames(3);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
    EXPECT_EQ(w.World().ObjectCount(), 0u);
    EXPECT_TRUE(w.Log().ContainsSubstring("unknown component type 'Nope'"));
}

TEST(SceneLoad, LoadRequestedDuringAFrameHappensAtItsEnd) {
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
    EXPECT_EQ(Journal(), (std::vector<std::string>{"after request", "N.Awake", "N.OnEnable"}));
    EXPECT_EQ(w.World().Find("L"), nullptr);
}

// Mutated scene files must never crash the loader: each one loads or fails with messages.
TEST(SceneLoadFuzz, MutatedScenesNeverCrash) {
    TestWorld w;
    w.WriteTemplate("Toy", R"({"name": "Toy", "components": [{"type": "Test::Recorder", "Node": "Toy"}]})");
    const std::string seed = GoodScene;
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
    std::mt19937 rng(12345);
    int loaded = 0;
    for (int i = 0; i < 1500; ++i) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0:
                text.erase(at, 1 + rng() % 8);
                break;
            case 1:
                text.insert(at, tokens[rng() % std::size(tokens)]);
                break;
            default:
                text[at] = static_cast<char>(32 + rng() % 95);
                break;
            }
            if (text.empty()) text = "{";
        }
        w.WriteScene("Fuzz", text);
        // The database keeps parsed files; a fresh world per case reads the new text.
        TestWorld fresh(w.ContentDir());
        if (fresh.Scenes().LoadScene("Fuzz")) {
            ++loaded;
            fresh.RunFrames(2);
        } else {
            EXPECT_FALSE(fresh.Scenes().LastErrors().empty());
        }
    }
    EXPECT_GT(loaded, 0);
}
