// Level 7, the spraying mini-game, played as a player plays it: she walks up to the changing
// table, taps Diaper, and then holds Pee (the on-screen button, or Space) watching the
// crosshair: red means the line of fire meets Grandpa.

#include "e2e/HousePlayer.hpp"
#include "e2e/wins/Level7.hpp"

#include "babycare/BombTrigger.hpp"
#include "babycare/GunMechanics.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/input/SdlEvents.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

struct Sprayer : house_test::Player {
    Sprayer() { Prefs::Global().SetInt("Activity", 6); }
    bool Started() {
        if (!Load()) return false;
        Nook::ActivityManager* m = Nook::ActivityManager::Instance();
        if (!m || !m->currentActivity || m->currentActivity->gameObject().Name() != "Level7") return false;
        // The aim's path is random in the game; a fixed seed keeps every run of the test alike.
        Gun().SeedRandom(16);
        return true;
    }
    // A part of the level, shown or not.
    GameObject& Part(const std::string& path) {
        Transform* t = Find("Activities/Level7")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    bool PartShown(const std::string& path) { return Part(path).ActiveInHierarchy(); }
    GunMechanics& Gun() { return *Part("Spray").GetComponent<GunMechanics>(); }
    Image& Picture(const std::string& path) { return *Part(path).GetComponent<Image>(); }
    bool Red() { return house_test::wins::level7::Red(*this); }
    std::string Error() {
        GameObject* e = Find("HUD/Error");
        return e ? e->GetComponent<Text>()->Content : std::string("(no error shown)");
    }

    // Walks to the table's side, where the Diaper button lights up, and taps it.
    void TakeTheDiaperOff() {
        TapAt("Activities/Level7/SprayHud/DiaperButton");
        EXPECT_EQ(Error(), "Get closer to the changing table") << "too far away at the start";
        EXPECT_EQ(Picture("SprayHud/DiaperButton").Sprite, "ui_ring");
        EXPECT_FALSE(PartShown("Spray"));
        ASSERT_NO_FATAL_FAILURE(house_test::wins::level7::WalkToTheTable(*this));
        EXPECT_EQ(Picture("SprayHud/DiaperButton").Sprite, "ui_circle") << "lit up beside the table";
        EXPECT_TRUE(Picture("SprayHud/DiaperButton").GetComponent<Animator>()->Enabled());
        ASSERT_NO_FATAL_FAILURE(house_test::wins::level7::TapDiaper(*this));
        EXPECT_TRUE(Shown("PeeButton"));
        EXPECT_FALSE(PartShown("SprayHud/DiaperButton"));
        EXPECT_TRUE(PartShown("SprayHud/Gauges"));
    }
    // Holds the spray while `when` says so, as a finger on the Pee button or the space bar,
    // until the level ends either way.
    bool SprayWhile(const std::function<bool()>& when, bool keyboard, double limit, double fps = 60.0) {
        return house_test::wins::level7::SprayWhile(*this, when, keyboard, limit, fps);
    }
};

} // namespace

TEST(HouseSpray, Level7WonByHoldingPeeWhileTheCrosshairIsRed) {
    Sprayer p;
    ASSERT_TRUE(p.Started());
    p.TakeTheDiaperOff();
    GunMechanics& gun = p.Gun();
    Animator* grandpa = p.Part("Grandpa/Model").GetComponent<Animator>();
    bool sawHit = false;
    ASSERT_TRUE(p.SprayWhile(
        [&] {
            sawHit |= grandpa->GetBool("Hit");
            return p.Red();
        },
        false, 120.0));
    EXPECT_TRUE(p.w.Log().Contains("Level7 Activity Completed"));
    EXPECT_TRUE(sawHit) << "Grandpa reacts to the hits";
    EXPECT_GE(gun.currentDamageStatus, 100.0f);
    EXPECT_GT(gun.TotalAmount, 0.0f);
    EXPECT_FALSE(p.PartShown("Spray")) << "the mini-game switches itself off";
    EXPECT_FALSE(p.Shown("PeeButton"));
    EXPECT_TRUE(p.PartShown("Grandpa/KnockedOut"));
    p.EndsOnTheCompletePanel("X200", 200);
    p.w.RunFor(4.0);
    EXPECT_FALSE(p.Part("Grandpa/KnockedOut").GetComponent<Animator>()->Enabled())
        << "knocked out, he goes limp within 4 s";
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

TEST(HouseSpray, Level7LostBySprayingWithSpaceWhileTheCrosshairIsWhite) {
    Sprayer p;
    ASSERT_TRUE(p.Started());
    p.TakeTheDiaperOff();
    GunMechanics& gun = p.Gun();
    Animator* grandpa = p.Part("Grandpa/Model").GetComponent<Animator>();
    bool sawDodge = false;
    ASSERT_TRUE(p.SprayWhile(
        [&] {
            sawDodge |= grandpa->GetBool("Dodge");
            return !p.Red();
        },
        true, 120.0));
    EXPECT_TRUE(sawDodge) << "Grandpa dodges the misses";
    EXPECT_TRUE(p.w.Log().Contains("Level7 Activity Failed"));
    EXPECT_LE(gun.TotalAmount, 0.0f);
    EXPECT_LT(gun.currentDamageStatus, 100.0f);
    EXPECT_FALSE(p.Shown("PeeButton"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 3.0));
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0);
    p.TapAndPlay("MissionFailedPanel/RestartButton", 7);
    EXPECT_EQ(p.Picture("SprayHud/DiaperButton").Sprite, "ui_ring") << "the level starts again";
}

// The same game sprayed the same way at 30, 60 and 144 frames a second: won each time, with
// about the same spray left (the aim glides frame by frame, so a step or two may differ).
TEST(HouseSpray, Level7PlaysOutTheSameAtAnyFrameRate) {
    std::vector<float> left;
    for (const double fps : {30.0, 60.0, 144.0}) {
        Sprayer p;
        ASSERT_TRUE(p.Started());
        p.TakeTheDiaperOff();
        ASSERT_TRUE(p.SprayWhile([&] { return p.Red(); }, false, 120.0, fps)) << fps << " fps";
        EXPECT_TRUE(p.w.Log().Contains("Level7 Activity Completed")) << fps << " fps";
        left.push_back(p.Gun().TotalAmount);
    }
    EXPECT_NEAR(left[0], left[1], 0.8f) << "30 against 60 fps";
    EXPECT_NEAR(left[2], left[1], 0.8f) << "144 against 60 fps";
}
