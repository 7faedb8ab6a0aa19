/*
 * Checks an event list, which holds calls bound to named operations on a target as well as plain
 * listeners added from code. Recorder components write a line to a shared journal for each
 * operation they receive, so tests that read it clear it just before the Invoke they judge. The
 * cases cover order, argument conversion, changes made while the list is running, targets that are
 * gone and calls that are refused when added.
 */
#include "support/Probes.hpp"
#include "support/TestWorld.hpp"

#include "platform/reflect/EventList.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

TEST(EventList, AuthoredCallsRunInOrderWithTheirArgumentsThenListeners) {
    TestWorld w;
    // The second Pair passes a JSON integer, 2, and is journalled as 2.000000, so it was converted
    // to a floating value. The last call names no component and therefore goes to the object
    // itself, and Fire shows that args may be left out.
    w.WriteScene("Wired", R"({"objects": [
      {"name": "Target", "components": [{"type": "Test::Recorder", "Label": "T"}]},
      {"name": "Other"},
      {"name": "Source", "components": [{"type": "Test::Recorder", "Label": "S", "OnFire": [
        {"target": "Target", "component": "Test::Recorder", "operation": "Say", "args": ["hello"]},
        {"target": "Target", "component": "Test::Recorder", "operation": "Pair", "args": [3, 0.5]},
        {"target": "Target", "component": "Test::Recorder", "operation": "Pair", "args": [4, 2]},
        {"target": "Target", "component": "Test::Recorder", "operation": "Point", "args": [{"object": "Other"}]},
        {"target": "Target", "component": "Test::Recorder", "operation": "Poke",
         "args": [{"object": "Source", "component": "Test::Recorder"}]},
        {"target": "Target", "component": "Test::Recorder", "operation": "Fire"},
        {"target": "Other", "operation": "SetActive", "args": [false]}
      ]}]}
    ]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Wired"))
        << (w.Scenes().LastErrors().empty() ? "" : w.Scenes().LastErrors()[0]);
    auto* source = w.World().Find("Source")->GetComponent<Recorder>();
    source->OnFire.AddListener([] { Journal().push_back("listener"); });
    Journal().clear();
    source->OnFire.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.Say hello", "T.Pair 3 0.500000", "T.Pair 4 2.000000",
                                                   "T.Point Other", "T.Poke S", "T.Fire", "listener"}));
    // Find does not return the deactivated object, so null is the visible effect of the last
    // authored call.
    EXPECT_EQ(w.World().Find("Other"), nullptr) << "SetActive(false) reached the object";
}

TEST(EventList, EmptyListDoesNothingAndRemoveAllListenersKeepsAuthoredCalls) {
    TestWorld w;
    auto& target = w.Create("T").AddComponent<Recorder>();
    EventList list;
    list.Invoke();
    EXPECT_TRUE(list.Empty());
    ASSERT_TRUE(list.AddCall(target, "Fire", {}));
    int heard = 0;
    list.AddListener([&] { ++heard; });
    list.RemoveAllListeners();
    Journal().clear();
    list.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.Fire"}));
}

TEST(EventList, ListenersChangedDuringInvokeTakeEffectNextTime) {
    EventList list;
    std::vector<std::string> order;
    auto second = [&] { order.push_back("second"); };
    // The first Invoke runs over the listeners present at its start: second is added but not run,
    // and then the clearer removes it along with the rest. The next Invoke therefore finds
    // nothing.
    list.AddListener([&] {
        order.push_back("first");
        list.AddListener(second);
    });
    list.AddListener([&] {
        order.push_back("clearer");
        list.RemoveAllListeners();
    });
    list.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "clearer"}));
    order.clear();
    list.Invoke();
    EXPECT_TRUE(order.empty()) << "the clear took effect after the first invoke";
    int twice = 0;
    auto add = [&] { ++twice; };
    list.AddListener(add);
    list.AddListener(add);
    list.Invoke();
    EXPECT_EQ(twice, 2) << "the same listener added twice runs twice";
}

TEST(EventList, CallsOnADestroyedTargetAreSkipped) {
    TestWorld w;
    GameObject& go = w.Create("T");
    auto& target = go.AddComponent<Recorder>();
    EventList list;
    ASSERT_TRUE(list.AddCall(target, "Fire", {}));
    // The list still holds its call here; Invoke has to notice that the target is gone instead of
    // calling through a stale pointer.
    w.World().DestroyImmediate(&go);
    Journal().clear();
    list.Invoke();
    EXPECT_TRUE(Journal().empty());
}

TEST(EventList, UnknownOperationsAndWrongArgumentsAreRefused) {
    TestWorld w;
    auto& target = w.Create("T").AddComponent<Recorder>();
    EventList list;
    std::string error;
    EXPECT_FALSE(list.AddCall(target, "Explode", {}, &error));
    EXPECT_NE(error.find("unknown operation 'Explode'"), std::string::npos) << error;
    // SetCount is refused both for text in place of a number and for a missing argument, so type
    // and count are checked when the call is added, not when it runs.
    EXPECT_FALSE(list.AddCall(target, "SetCount", {Arg::Of("three")}, &error));
    EXPECT_FALSE(list.AddCall(target, "SetCount", {}, &error));
    EXPECT_TRUE(list.AddCall(target, "Pair", {Arg::Of(1), Arg::Of(2)}, &error)) << "ints widen to floats";
}
