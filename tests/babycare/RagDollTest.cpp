/*
 * Takes one figure through its wait for five fixed seeds, each in a fresh world, and looks at the
 * animator shortly before and shortly after the drawn time.
 */
#include "support/TestWorld.hpp"

#include "babycare/RagDoll.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/object/GameObject.hpp"

#include <gtest/gtest.h>

using namespace platform;

// A random wait of 1 to 4 s from the first frame, then the animator goes off and stays off.
TEST(RagDoll, SwitchesTheAnimatorOffAfterItsRandomWaitAndKeepsItOff) {
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        testing_support::TestWorld w;
        GameObject& figure = w.Create("Figure");
        auto& animator = figure.AddComponent<Animator>();
        auto& doll = figure.AddComponent<RagDoll>();
        doll.SeedRandom(seed);
        w.Step();
        EXPECT_GE(doll.time, 1.0f);
        EXPECT_LE(doll.time, 4.0f);
        const double wait = doll.time;
        // For a wait of 2.5 s the two runs add up to 2.45 s and then 2.55 s, so the checks fall on
        // either side of the switch.
        w.RunFor(wait - 0.05);
        EXPECT_TRUE(animator.Enabled()) << "seed " << seed << ", before " << wait << " s";
        w.RunFor(0.1);
        EXPECT_FALSE(animator.Enabled()) << "seed " << seed << ", after " << wait << " s";
        animator.SetEnabled(true);
        w.Step();
        EXPECT_FALSE(animator.Enabled()) << "kept off";
    }
}
