#include "babycare/SprayRange.hpp"
#include "support/TestWav.hpp"

#include "platform/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace platform;
using namespace spray_test;

struct AimCase {
    const char* Name;
    glm::vec3 Aim;
    int TargetLayerOverride; // -1: the target stays on the gun's layer
    bool OnTarget;
};

class SprayAim : public ::testing::TestWithParam<AimCase> {};

// A spraying step meets the target along the whole line from the stream through the aim
// point, beyond the aim point too, and only on the gun's layers.
TEST_P(SprayAim, HitsOrDodgesByWhereTheLineGoes) {
    const AimCase& c = GetParam();
    Range r;
    if (c.TargetLayerOverride >= 0) r.target->gameObject().SetLayer(c.TargetLayerOverride);
    r.AimAt(c.Aim);
    r.Hold(true);
    r.FixedStep(); // the press is sampled at the frame's input, before its fixed step
    const float amountBefore = r.gun->TotalAmount, damageBefore = r.gun->currentDamageStatus;
    r.FixedStep();
    EXPECT_EQ(r.gun->Hit, c.OnTarget);
    EXPECT_EQ(r.gun->Dodge, !c.OnTarget);
    EXPECT_EQ(r.target->GetBool("Hit"), c.OnTarget);
    EXPECT_EQ(r.target->GetBool("Dodge"), !c.OnTarget);
    EXPECT_EQ(r.crosshair->Color, c.OnTarget ? Red : White);
    EXPECT_NEAR(amountBefore - r.gun->TotalAmount, 0.01f, 1e-4f) << "every spraying step costs";
    EXPECT_NEAR(r.gun->currentDamageStatus - damageBefore, c.OnTarget ? 0.9f : 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(r.amount->Value, r.gun->TotalAmount / 100.0f);
    EXPECT_FLOAT_EQ(r.damage->Value, r.gun->currentDamageStatus / 100.0f);
    EXPECT_TRUE(r.stream->IsEmitting());
    EXPECT_EQ(r.impact->IsEmitting(), c.OnTarget);
    if (c.OnTarget) {
        EXPECT_NEAR(r.gun->hitpoint.z, 9.5f, 0.05f) << "the near face of the box";
        EXPECT_EQ(r.impact->transform().Position(), r.gun->hitpoint);
    }
    EXPECT_GT(glm::dot(r.stream->transform().Forward(), glm::normalize(c.Aim - glm::vec3(0, 1, 0))), 0.999f)
        << "the stream faces the aim point";
}

INSTANTIATE_TEST_SUITE_P(Cases, SprayAim,
                         ::testing::Values(AimCase{"InLine", {0, 1, 3}, -1, true},
                                           AimCase{"InLineBeyondTheTarget", {0.1f, 1, 20}, -1, true},
                                           AimCase{"BesideTheTarget", {2, 1, 3}, -1, false},
                                           AimCase{"BehindTheStream", {0, 1, -3}, -1, false},
                                           AimCase{"TargetOnAnotherLayer", {0, 1, 3}, 9, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The crosshair follows the line every step, spraying or not; a step without "Pee" costs
// nothing and clears both reactions at once.
TEST(GunMechanics, CrosshairFollowsTheLineAndReleasingClearsTheReactions) {
    Range r;
    r.FixedStep();
    EXPECT_EQ(r.crosshair->Color, Red);
    r.AimAt({3, 1, 3});
    r.FixedStep();
    EXPECT_EQ(r.crosshair->Color, White);
    EXPECT_FLOAT_EQ(r.gun->TotalAmount, 100.0f);
    EXPECT_FALSE(r.stream->IsEmitting());

    r.AimAt({0, 1, 3});
    r.Hold(true);
    r.FixedStep();
    r.FixedStep();
    ASSERT_TRUE(r.target->GetBool("Hit"));
    r.Hold(false);
    r.FixedStep();
    EXPECT_FALSE(r.gun->Hit);
    EXPECT_FALSE(r.gun->Dodge);
    EXPECT_FALSE(r.target->GetBool("Hit"));
    EXPECT_FALSE(r.target->GetBool("Dodge"));
    EXPECT_FALSE(r.stream->IsEmitting());
    EXPECT_EQ(r.crosshair->Color, Red);
}

struct EndCase {
    const char* Name;
    float Amount, Attack, DamageDone, Damage;
    bool OnTarget;
    std::vector<std::string> Ends;
};

class SprayEnd : public ::testing::TestWithParam<EndCase> {};

// One spraying step from the given gauges: won at exactly 100 damage, lost at exactly 0
// spray, both in one step runs the failure list first; the game's object goes off either way.
TEST_P(SprayEnd, EndsOnTheStepThatEmptiesOrFills) {
    const EndCase& c = GetParam();
    Range r;
    r.AimAt(c.OnTarget ? glm::vec3{0, 1, 3} : glm::vec3{3, 1, 3});
    r.Hold(true);
    r.gun->SetEnabled(false); // no step until the gauges are set
    r.FixedStep();
    r.gun->TotalAmount = c.Amount;
    r.gun->AttackAmount = c.Attack;
    r.gun->currentDamageStatus = c.DamageDone;
    r.gun->Damage = c.Damage;
    r.gun->SetEnabled(true);
    r.FixedStep();
    EXPECT_EQ(r.ends, c.Ends);
    EXPECT_EQ(r.aim->ActiveSelf(), c.Ends.empty());
    if (c.Ends.empty()) return;
    r.FixedStep();
    EXPECT_EQ(r.ends, c.Ends) << "a switched-off game does nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprayEnd,
    ::testing::Values(EndCase{"HitToExactly100", 50, 1, 99, 1, true, {"complete"}},
                      EndCase{"HitShortOf100", 50, 1, 98.5f, 1, true, {}},
                      EndCase{"DodgeToExactlyEmpty", 1, 1, 0, 1, false, {"failed"}},
                      EndCase{"DodgeLeavingSome", 1.5f, 1, 0, 1, false, {}},
                      EndCase{"DodgeWhenAlreadyAt100", 50, 1, 100, 1, false, {"complete"}},
                      EndCase{"HitEmptiesAndFillsAtOnce", 1, 1, 99, 1, true, {"failed", "complete"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The aim cycle: a new position is chosen (never child 0 first, never the one it left), the
// aim glides there over movementDuration, pauses waitBeforeMoving and chooses again.
TEST(GunMechanics, AimGlidesBetweenPositionsAndPauses) {
    Range r(false);
    r.gun->movementDuration = 1.0f;
    r.gun->waitBeforeMoving = 0.5f;
    // Child 0 is the old point at first, so a draw of it costs a step and draws again.
    ASSERT_TRUE(r.w.RunUntil([&] { return r.gun->hasArrived; }, 0.2));
    int last = r.gun->currentPoint;
    EXPECT_NE(r.gun->currentPoint, 0) << "the first glide never goes to child 0";
    for (int glide = 0; glide < 6; ++glide) {
        const glm::vec3 to = r.points->GetChild(static_cast<std::size_t>(r.gun->currentPoint))->Position();
        r.w.RunFor(1.05);
        EXPECT_LT(glm::distance(r.aim->transform().Position(), to), 1e-4f) << "glide " << glide;
        EXPECT_TRUE(r.gun->hasArrived) << "pausing";
        ASSERT_TRUE(r.w.RunUntil([&] { return r.gun->currentPoint != last && r.gun->hasArrived; }, 0.7))
            << "a new choice after the pause";
        EXPECT_NE(r.gun->currentPoint, last);
        EXPECT_EQ(r.gun->oldPoint, r.gun->currentPoint);
        last = r.gun->currentPoint;
    }
}

// With one aim position every step ends at the draw: holding "Pee" does nothing at all.
TEST(GunMechanics, OneAimPositionNeverReacts) {
    Range r(false);
    r.w.World().DestroyImmediate(&r.points->GetChild(2)->gameObject());
    r.w.World().DestroyImmediate(&r.points->GetChild(1)->gameObject());
    r.Hold(true);
    r.w.RunFor(1.0);
    EXPECT_FLOAT_EQ(r.gun->TotalAmount, 100.0f);
    EXPECT_FALSE(r.stream->IsEmitting());
    EXPECT_TRUE(r.w.Log().ContainsSubstring("needs at least two aim positions"));
}

// The spray costs the same per second of holding at any frame rate, and a whole game sprayed
// through with one seed ends the same way.
TEST(GunMechanics, OutcomeDoesNotDependOnTheFrameRate) {
    struct Run {
        float Amount, Damage;
        std::vector<std::string> Ends;
        double Seconds;
    };
    // Held from the first frame, every fixed step sprays.
    auto play = [](double fps, bool settle, double seconds) {
        Range r(settle);
        r.gun->AttackAmount = 0.25f;
        r.Hold(true);
        r.w.RunUntil([&] { return !r.ends.empty(); }, seconds, 1.0 / fps);
        return Run{r.gun->TotalAmount, r.gun->currentDamageStatus, r.ends, r.w.Time().FixedTime()};
    };
    for (const double fps : {30.0, 60.0, 144.0}) {
        const Run held = play(fps, true, 1.0);
        const double steps = std::round(held.Seconds / Time::DefaultFixedDeltaTime);
        EXPECT_NEAR(steps, 50.0, 1.0) << fps << " fps";
        EXPECT_NEAR(100.0f - held.Amount, 0.25 * steps, 1e-3) << fps << " fps: the same cost for every step";
        EXPECT_NEAR(held.Damage, 0.9 * steps, 1e-3) << fps << " fps";
    }
    const Run at60 = play(60.0, false, 60.0);
    ASSERT_FALSE(at60.Ends.empty());
    for (const double fps : {30.0, 144.0}) {
        const Run other = play(fps, false, 60.0);
        EXPECT_EQ(other.Ends, at60.Ends) << fps << " fps";
        EXPECT_NEAR(other.Damage, at60.Damage, 5.0f) << fps << " fps";
        EXPECT_NEAR(other.Seconds, at60.Seconds, 0.5) << fps << " fps";
    }
}
