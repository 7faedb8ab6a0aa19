/*
 * Checks the full-screen cover that fades to and from black: which alpha it has at a given time,
 * when it blocks touches, and which fades report an end. Cover builds a game manager and a fader
 * whose canvas group starts clear and inactive, and counts the end events. The game manager's
 * first frame initialises the fader, so tests step once before they ask for a fade.
 */
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "level/Fading.hpp"
#include "platform/ui/CanvasGroup.hpp"

#include <gtest/gtest.h>

using namespace platform;
using Nook::Fading;
using Nook::FadingMode;
using testing_support::TestWorld;

namespace {

struct Cover {
    TestWorld w;
    Nook::GameManager* gm;
    Fading* fader;
    CanvasGroup* cover;
    int ends = 0;

    explicit Cover(bool fadeOutOnLoad = false) {
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        GameObject& o = w.World().CreateUnplaced("Fader", nullptr, nullptr);
        fader = &o.AddComponent<Fading>();
        fader->FadeOutOnLoad = fadeOutOnLoad;
        GameObject& c = w.World().CreateUnplaced("Cover", &o.transform(), nullptr);
        cover = &c.AddComponent<CanvasGroup>();
        cover->Alpha = 0.0f;
        // Off at the start, so a cover found active later was switched on by the fader.
        c.SetActive(false);
        fader->Fader = cover;
        fader->OnFadeEnd.AddListener([this] { ++ends; });
        w.World().Place({&o});
    }
    float Alpha() const { return cover->Alpha; }
};

} // namespace

TEST(Fading, ThePlaySceneStartsBlackForASecondThenClearsOverOneWithTouchesBlockedUntilTheEnd) {
    Cover c(true);
    c.w.Step(); // the game manager's first frame runs the fader's Init
    EXPECT_TRUE(c.cover->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(c.Alpha(), 1.0f);
    EXPECT_TRUE(c.cover->BlocksRaycasts);
    // The samples fall at about 0.95, 1.5 and 2.1 s: inside the black second, halfway through the
    // clearing, and just past its end.
    c.w.RunFor(0.95);
    EXPECT_FLOAT_EQ(c.Alpha(), 1.0f) << "still black";
    c.w.RunFor(0.55);
    EXPECT_NEAR(c.Alpha(), 0.5f, 0.05f) << "clearing linearly";
    EXPECT_TRUE(c.cover->BlocksRaycasts);
    c.w.RunFor(0.6);
    EXPECT_FLOAT_EQ(c.Alpha(), 0.0f);
    EXPECT_FALSE(c.cover->BlocksRaycasts);
    EXPECT_EQ(c.ends, 1);
    EXPECT_TRUE(c.cover->gameObject().ActiveSelf()) << "the cover stays, clear";
}

TEST(Fading, ANewModeFadeReplacesOneThatIsWaitingAndOnlyTheNewOneReportsItsEnd) {
    Cover c;
    c.w.Step();
    c.fader->DoFading(FadingMode::FadeOut, 1.0f, 1.0f);
    c.w.RunFor(0.5);
    c.fader->DoFading(FadingMode::FadeIn, 2.0f, 0.5f);
    EXPECT_FLOAT_EQ(c.Alpha(), 0.0f) << "jumps to the new mode's start";
    c.w.RunFor(2.0);
    EXPECT_FLOAT_EQ(c.Alpha(), 1.0f) << "a fade in ends fully dark";
    EXPECT_FALSE(c.cover->BlocksRaycasts) << "touches pass through the dark cover";
    // Gives the replaced fade ample time to finish too, if it were still running; the count must
    // stay at 1.
    c.w.RunFor(2.0);
    EXPECT_EQ(c.ends, 1);
}

TEST(Fading, DoFadingDoStopsPlainFadesButAFadeCallStillRevealsAfterItsWait) {
    Cover c;
    auto& call = c.w.Create("Call").AddComponent<Nook::FadeCall>();
    call.Speed = 2.0f;
    c.w.Step();
    call.Fade(1.0f);
    // A quarter of a second at speed 2 darkens the cover by 0.5.
    c.w.RunFor(0.25);
    EXPECT_NEAR(c.Alpha(), 0.5f, 0.05f) << "darkening at the call's speed";
    c.fader->DoFadingDo();
    EXPECT_FLOAT_EQ(c.Alpha(), 1.0f);
    c.w.RunFor(0.4);
    EXPECT_FLOAT_EQ(c.Alpha(), 1.0f) << "the darkening was stopped with the mode fade's start";
    // Now 0.25 + 0.4 + 0.45 = 1.1 s after the call, just past its 1 s wait.
    c.w.RunFor(0.45);
    EXPECT_LT(c.Alpha(), 1.0f) << "the call's reveal started after its 1 s wait";
    c.w.RunFor(1.0);
    EXPECT_FLOAT_EQ(c.Alpha(), 0.0f);

    c.fader->DoFadeIn(1.0f);
    c.w.RunFor(0.5);
    c.fader->DoFadingDo();
    c.w.RunFor(3.0);
    EXPECT_FLOAT_EQ(c.Alpha(), 0.0f) << "the plain darkening does not come back";
    EXPECT_EQ(c.ends, 2);
}
