#include "support/TestWorld.hpp"

#include "babycare/ItemStateEvents.hpp"
#include "babycare/Items.hpp"
#include "platform/object/GameObject.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The item's flags as they are on one frame.
struct Frame {
    bool Washed, Full;
};

struct StateCase {
    const char* Name;
    std::vector<Frame> Frames;
    // What fired on each frame: "w" washed, "f" filled, "b" both, in that order.
    std::vector<std::string> Fired;
};

class ItemStates : public ::testing::TestWithParam<StateCase> {};

} // namespace

// Each list fires once, on the first frame its condition holds, whatever the order in which
// the item gets there, and never again while the flags stay or come and go.
TEST_P(ItemStates, EachListFiresOnceOnTheFirstFrameItHolds) {
    const StateCase& c = GetParam();
    testing_support::TestWorld w;
    auto& item = w.Create("Bottle").AddComponent<Items>();
    auto& watch = w.Create("Watch").AddComponent<ItemStateEvents>();
    watch.Item = &item;
    std::string fired;
    watch.OnWashed.AddListener([&] { fired += "w"; });
    watch.OnFilled.AddListener([&] { fired += "f"; });
    watch.OnWashedAndFilled.AddListener([&] { fired += "b"; });
    for (std::size_t i = 0; i < c.Frames.size(); ++i) {
        item.isWashed = c.Frames[i].Washed;
        item.isFull = c.Frames[i].Full;
        fired.clear();
        w.Step();
        EXPECT_EQ(fired, c.Fired[i]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ItemStateEvents, ItemStates,
    ::testing::Values(StateCase{"WashedThenFilled",
                                {{false, false}, {true, false}, {true, false}, {true, true}, {true, true}},
                                {"", "w", "", "fb", ""}},
                      StateCase{
                          "FilledThenWashed", {{false, true}, {false, true}, {true, true}}, {"f", "", "wb"}},
                      StateCase{"BothAtOnce", {{true, true}, {true, true}}, {"wfb", ""}},
                      StateCase{"NeverFull", {{true, false}, {true, false}}, {"w", ""}},
                      StateCase{"FlagsComeAndGo",
                                {{true, false}, {false, false}, {true, false}, {true, true}},
                                {"w", "", "", "fb"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ItemStateEvents, WithoutAnItemNothingFires) {
    testing_support::TestWorld w;
    auto& watch = w.Create("Watch").AddComponent<ItemStateEvents>();
    int fired = 0;
    watch.OnWashed.AddListener([&] { ++fired; });
    watch.OnWashedAndFilled.AddListener([&] { ++fired; });
    w.RunFrames(3);
    EXPECT_EQ(fired, 0);
}
