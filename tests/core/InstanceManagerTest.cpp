/*
 * Tests the environment's facade, through which scene content reaches the HUD, the game manager
 * and the player without holding references to them. Scenes sets up all of these in one world and
 * steps a frame so the managers are initialised; each test then makes a call on the facade and
 * looks for its effect on the other object. The facade is also reached through a static instance,
 * and it has to keep working when the HUD is gone.
 */
#include "support/TestHud.hpp"
#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using Nook::InstanceManager;

namespace {

// A play scene with a game manager and the HUD, and an environment facade.
struct Scenes {
    testing_support::TestWorld w;
    GameObject* player;
    GameObject* canvas;
    Nook::GameManager* gm;
    // Members are initialised in the order they are declared: the world comes first because the
    // HUD is built in it, and the pointer below reads from this one. Moving them apart breaks the
    // fixture.
    testing_support::TestHud hudParts{w};
    Nook::UIManager* hud = hudParts.hud;
    InstanceManager* env;

    Scenes() : player(&w.Create("Mother")) {
        player->AddComponent<Nook::ControllerInputManager>();
        // A child of the player, so that hiding the player can be checked on something below it.
        w.Create("Body", &player->transform());
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &player->transform();
        canvas = &w.Create("TimelineCanvas");
        env = &w.Create("Environment").AddComponent<InstanceManager>();
        env->TimelineCanvas = canvas;
        w.Step();
    }
};

} // namespace

TEST(InstanceManager, ForwardsTheHudTexts) {
    Scenes s;
    s.env->ChangeHint("Find the bottle");
    s.env->ChangeTask("Feed the baby");
    s.env->ChangeError("Oops!");
    s.env->ChangeLevel("Level 3");
    s.env->ShowAds();
    s.env->ShowRewarded();
    EXPECT_EQ(s.hud->HintTxt->Content, "Find the bottle");
    EXPECT_EQ(s.hud->myHintText->Content, "Feed the baby");
    EXPECT_TRUE(s.hud->taskPanel->gameObject().ActiveSelf());
    EXPECT_EQ(s.hudParts.Error(), "Oops!");
    EXPECT_TRUE(s.hudParts.ErrorShown());
    EXPECT_EQ(s.hud->levelText->Content, "Level 3");
    EXPECT_TRUE(s.hud->levelNo->gameObject().ActiveSelf());
}

TEST(InstanceManager, SkipLevelMovesTheHudOnBehindTheLoadingScreen) {
    Scenes s;
    // Starting at activity 0 of 3 there is a next one to move to, so skipping must store 1.
    Prefs::Global().SetInt("Activity", 0);
    Prefs::Global().SetInt("TotalLevels", 3);
    s.env->SkipLevel();
    EXPECT_TRUE(s.hud->Loading->ActiveSelf());
    EXPECT_EQ(Prefs::Global().GetInt("Activity"), 1);
    // The preferences are global; leaving them set would give later tests a started game.
    Prefs::Global().DeleteAll();
}

TEST(InstanceManager, PauseShowsThePanelAndHidesTheCutsceneCanvasUntilResume) {
    Scenes s;
    s.env->Pause();
    EXPECT_TRUE(s.hud->PausePanel->ActiveSelf());
    EXPECT_FALSE(s.canvas->ActiveSelf());
    // Resume is called on the HUD, not on the facade, and still has to bring back the canvas that
    // the facade hid.
    s.hud->Resume();
    EXPECT_TRUE(s.canvas->ActiveSelf());
    EXPECT_TRUE(s.hud->PausePanel->ActiveSelf()) << "the panel's own buttons hide it";
}

TEST(InstanceManager, SwitchPlayerHidesAndShowsTheWholeCharacter) {
    Scenes s;
    GameObject* body =
        s.player->transform().GetChild(0) ? &s.player->transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    s.env->SwitchPlayer(false);
    EXPECT_FALSE(s.player->ActiveSelf());
    // ActiveInHierarchy takes the parents into account, so the child counts as hidden once the
    // player object is switched off.
    EXPECT_FALSE(body->ActiveInHierarchy());
    s.env->SwitchPlayer(true);
    EXPECT_TRUE(body->ActiveInHierarchy());
}

TEST(InstanceManager, LastLevelTurnsNextIntoRandomEvenWhileHidden) {
    Scenes s;
    ASSERT_FALSE(s.hud->MissionCompletePanel->ActiveSelf());
    s.env->LastLevel();
    // The panel is shown before the buttons are checked, because under a hidden panel both would
    // read as inactive whatever LastLevel had set.
    s.hud->MissionCompletePanel->SetActive(true);
    EXPECT_FALSE(s.hud->NextLevelBtn->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(s.hud->RandomLevelBtn->gameObject().ActiveInHierarchy());
}

TEST(InstanceManager, MyFocusHidesThePlayerMeshForThatLong) {
    Scenes s;
    GameObject& mesh = s.w.Create("Mesh");
    s.gm->PlayerMesh = &mesh;
    s.env->MyFocus(1.0f);
    // The mesh is hidden for 1.0 s, so it is looked at just before, at 0.9 s, and just after, at
    // 1.1 s.
    s.w.RunFor(0.9);
    EXPECT_FALSE(mesh.ActiveSelf());
    s.w.RunFor(0.2);
    EXPECT_TRUE(mesh.ActiveSelf());
}

TEST(InstanceManager, TheFirstFacadeKeepsTheInstanceAndTheLookupNeverSearches) {
    Scenes s;
    InstanceManager* first = s.env;
    // Added while the first still holds the instance, so it must not take over, neither now nor
    // once the first is destroyed.
    auto& second = s.w.Create("Environment2").AddComponent<InstanceManager>();
    EXPECT_EQ(InstanceManager::Instance(), first);
    s.w.World().Destroy(&first->gameObject());
    s.w.Step();
    EXPECT_EQ(InstanceManager::Instance(), nullptr) << "the second facade is not searched for";
    (void)second;
}

TEST(InstanceManager, WithoutAHudTheCallsAreSkipped) {
    Scenes s;
    s.w.World().Destroy(&s.hud->gameObject());
    s.w.Step();
    s.env->ChangeError("Oops!");
    // Pause has two halves, the HUD's panel and the facade's own canvas. With the HUD gone the
    // first is skipped and the second must still run.
    s.env->Pause();
    EXPECT_FALSE(s.canvas->ActiveSelf()) << "the facade's own part still happens";
    EXPECT_EQ(s.w.Log().ErrorCount(), 0u);
}
