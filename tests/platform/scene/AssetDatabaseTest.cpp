/*
 * Loads JSON assets from a test world's content and checks how they refer to one another by name.
 * The tests write small asset files, load them through the engine's asset database and follow the
 * resulting pointers, so shared identity shows as equal addresses. Problems gather in a
 * LoadContext, whose messages are joined into one text for searching or for printing on failure.
 */
#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include "platform/scene/AssetDatabase.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

namespace {

// Gives an empty string when there are no errors, so it can be streamed into any assertion.
std::string AllOf(const LoadContext& ctx) {
    std::string all;
    for (const std::string& e : ctx.Errors())
        all += e + "\n";
    return all;
}

} // namespace

TEST(AssetDatabase, AssetsNamingEachOtherInALoopLoadOnceAndShareOneCopy) {
    TestWorld w;
    w.Content().Write("assets/Wander.json", R"({"type": "Test::State", "Name": "wander", "Next": "Rest"})");
    w.Content().Write("assets/Rest.json",
                      R"({"type": "Test::State", "Name": "rest", "Next": "Wander", "Actions": ["Hum"]})");
    w.Content().Write("assets/Hum.json", R"({"type": "Test::SayAction", "Text": "hum", "Weight": 3})");
    LoadContext ctx;
    const AssetRef<TestState> wander = w.Engine().Assets().Load<TestState>("Wander", ctx);
    // Asserted because the lines below follow the pointer; the joined errors tell why the load
    // failed.
    ASSERT_NE(wander, nullptr) << AllOf(ctx);
    ASSERT_NE(wander->Next, nullptr);
    EXPECT_EQ(wander->Next->Name, "rest");
    EXPECT_EQ(wander->Next->Next.get(), wander.get()) << "the loop closes on the same asset";
    EXPECT_EQ(w.Engine().Assets().Load<TestState>("Rest", ctx).get(), wander->Next.get()) << "loaded once";

    // A scene refers to the loop, and the content check walks it without trouble.
    w.WriteScene(
        "Room",
        R"({"objects": [{"name": "A", "components": [{"type": "Test::Recorder", "State": "Rest"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room"));
    EXPECT_EQ(w.World().Find("A")->GetComponent<Recorder>()->State.get(), wander->Next.get());
    // A fresh context, so that Failed() speaks for these three loads alone.
    LoadContext check;
    for (const char* name : {"Wander", "Rest", "Hum"})
        EXPECT_TRUE(w.Engine().Assets().LoadAny(name, check)) << name;
    EXPECT_FALSE(check.Failed()) << AllOf(check);
}

TEST(AssetDatabase, AListOfAnAbstractTypeHoldsAssetsOfConcreteTypesDerivedFromIt) {
    TestWorld w;
    w.Content().Write("assets/Hum.json", R"({"type": "Test::SayAction", "Text": "hum", "Weight": 3})");
    w.Content().Write("assets/Sing.json", R"({"type": "Test::SayAction", "Text": "la"})");
    w.Content().Write("assets/Busy.json", R"({"type": "Test::State", "Actions": ["Hum", "Sing"]})");
    // Two different refusals: Vague names the abstract type as its own type, while Wrong is a
    // valid state whose action list names another state.
    w.Content().Write("assets/Vague.json", R"({"type": "Test::Action"})");
    w.Content().Write("assets/Wrong.json", R"({"type": "Test::State", "Actions": ["Busy"]})");
    AssetDatabase& db = w.Engine().Assets();
    LoadContext ctx;
    const AssetRef<TestState> busy = db.Load<TestState>("Busy", ctx);
    ASSERT_NE(busy, nullptr) << AllOf(ctx);
    ASSERT_EQ(busy->Actions.size(), 2u);
    EXPECT_EQ(busy->Actions[0]->What(), "say hum");
    EXPECT_EQ(busy->Actions[0]->Weight, 3) << "fields of the base type load into the derived asset";
    EXPECT_EQ(busy->Actions[1]->What(), "say la");
    EXPECT_EQ(db.Load<TestAction>("Hum", ctx).get(), busy->Actions[0].get());

    const struct {
        const char* name;
        const char* problem;
    } refused[] = {{"Vague", "asset type 'Test::Action' is abstract; name a type derived from it"},
                   {"Wrong", "field 'Actions'[0]: "},
                   {"Wrong", "asset 'Busy' is a Test::State, not a Test::Action"}};
    // One database serves all rows while the context is new. As "Wrong" comes up twice and a
    // different message is sought each time, a failed load must report its problems again when
    // asked again.
    for (const auto& r : refused) {
        LoadContext bad;
        // Both requested types must give null. For Vague the action type matches but is abstract;
        // for Wrong the state type matches but its list is bad.
        EXPECT_EQ(db.Load<TestAction>(r.name, bad), nullptr) << r.name;
        EXPECT_EQ(db.Load<TestState>(r.name, bad), nullptr) << r.name;
        EXPECT_NE(AllOf(bad).find(r.problem), std::string::npos) << AllOf(bad);
    }
}
