#include "babycare/SprayRange.hpp"

#include "babycare/PeeGun.hpp"
#include "platform/input/ScriptedInput.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace spray_test;

// Space holds "Pee" like the on-screen button: the stream starts at the press, the game
// sprays, and the release stops the stream and the splash.
TEST(PeeGun, SpaceSpraysLikeThePeeButton) {
    Range r;
    GameObject& keys = r.w.Create("Keyboard");
    auto& pee = keys.AddComponent<PeeGun>();
    pee.PeeParticle = r.stream;
    pee.Aim = &r.aim->transform();
    pee.AimPoint = r.gun;
    ScriptedInput script;
    script.Key(0, 9, KeyCode::Space);
    r.w.Engine().System<InputSystem>().AttachScript(script);
    r.FixedStep();
    EXPECT_TRUE(r.stream->IsEmitting()) << "at the press";
    r.w.RunFrames(5, Time::DefaultFixedDeltaTime);
    EXPECT_LT(r.gun->TotalAmount, 100.0f);
    EXPECT_TRUE(r.gun->Hit);
    EXPECT_TRUE(r.impact->IsEmitting());
    r.w.RunFrames(5, Time::DefaultFixedDeltaTime);
    EXPECT_FALSE(r.stream->IsEmitting());
    EXPECT_FALSE(r.impact->IsEmitting());
    r.FixedStep();
    const float left = r.gun->TotalAmount;
    r.w.RunFrames(5, Time::DefaultFixedDeltaTime);
    EXPECT_FLOAT_EQ(r.gun->TotalAmount, left) << "released, it costs nothing";
    EXPECT_FALSE(r.gun->Hit);
}
