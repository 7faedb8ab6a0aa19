/*
 * Checks how a trigger judges the distance to a bomb and what its button and its Blast call make
 * of the answer. Each case builds a fresh world in which only the bomb is moved, so its x position
 * sets the distance. One step lets the trigger measure before anything is read, then Blast is
 * called by hand and two listeners record which list ran.
 */
#include "support/TestWorld.hpp"

#include "babycare/BombTrigger.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

struct RangeCase {
    const char* Name;
    float Distance;
    bool HasBomb;
    bool InRange;
};

class BombRange : public ::testing::TestWithParam<RangeCase> {};

// Strictly nearer than Range is in range: the button shows its in-range picture with its
// animator on, and Blast runs the in-range list; otherwise the other picture, the animator
// off and the other list.
TEST_P(BombRange, PictureAnimatorAndBlastFollowTheDistance) {
    const RangeCase& c = GetParam();
    testing_support::TestWorld w;
    GameObject& bomb = w.Create("Bomb");
    bomb.transform().SetPosition({c.Distance, 0, 0});
    GameObject& button = w.Create("Button");
    auto& image = button.AddComponent<Image>();
    auto& animator = button.AddComponent<Animator>();
    auto& trigger = w.Create("Trigger").AddComponent<BombTrigger>();
    // Without a bomb the field stays unset, and Distance 0 must still count as out of range.
    if (c.HasBomb) trigger.Bomb = &bomb.transform();
    trigger.Range = 2.0f;
    trigger.CanBlastImage = "can";
    trigger.CannotBlastImage = "cannot";
    trigger.BlastButton = &image;
    std::vector<std::string> ran;
    trigger.InRangeEvents.AddListener([&] { ran.push_back("in"); });
    trigger.OutRangeEvents.AddListener([&] { ran.push_back("out"); });
    w.Step();
    EXPECT_EQ(trigger.canBlast, c.InRange);
    EXPECT_EQ(image.Sprite, c.InRange ? "can" : "cannot");
    EXPECT_EQ(animator.Enabled(), c.InRange);
    trigger.Blast();
    // A vector with one entry also proves that the other list stayed silent and that nothing ran
    // twice.
    EXPECT_EQ(ran, std::vector<std::string>{c.InRange ? "in" : "out"});

    // The bomb crosses the limit of 2: from 1.99 out to 5, or from 6 in to 0.5. In the NoBomb case
    // the object moves too, but the trigger doesn't refer to it, so canBlast stays false.
    bomb.transform().SetPosition({c.InRange ? 5.0f : 0.5f, 0, 0});
    w.Step();
    EXPECT_EQ(trigger.canBlast, c.HasBomb && !c.InRange) << "it measures every frame";
}

// 1.99 and 2.0 sit on either side of the limit, so a comparison that let equality in would fail
// AtTheRange.
INSTANTIATE_TEST_SUITE_P(Cases, BombRange,
                         ::testing::Values(RangeCase{"Near", 1.0f, true, true},
                                           RangeCase{"JustInside", 1.99f, true, true},
                                           RangeCase{"AtTheRange", 2.0f, true, false},
                                           RangeCase{"Far", 6.0f, true, false},
                                           RangeCase{"NoBomb", 0.0f, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });
