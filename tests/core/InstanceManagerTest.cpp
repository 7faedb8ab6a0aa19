#include "support/TestWorld.hpp"

#include "core/GameManager.hpp"
#include "core/HudBridge.hpp"
#include "core/InstanceManager.hpp"
#include "platform/object/GameObject.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using Nook::HudBridge;
using Nook::InstanceManager;

namespace {

// A play scene with a game manager and the HUD's hooks recorded, and an environment facade.
struct Scenes {
    testing_support::TestWorld w;
    std::vector<std::string> calls;
    GameObject* player;
    GameObject* pausePanel;
    GameObject* nextBtn;
    GameObject* randomBtn;
    GameObject* canvas;
    Nook::GameManager* gm;
    InstanceManager* env;

    Scenes() {
        player = &w.Create("Mother");
        player->AddComponent<Nook::ControllerInputManager>();
        w.Create("Body", &player->transform());
        gm = &w.Create("GameManager").AddComponent<Nook::GameManager>();
        gm->Player = &player->transform();
        pausePanel = &w.Create("PausePanel");
        pausePanel->SetActive(false);
        nextBtn = &w.Create("NextLevelBtn");
        randomBtn = &w.Create("RandomLevelBtn");
        randomBtn->SetActive(false);
        canvas = &w.Create("TimelineCanvas");
        auto text = [this](const char* op) {
            return [this, op](const std::string& s) { calls.push_back(std::string(op) + " " + s); };
        };
        HudBridge::ChangeHintHandler = text("hint");
        HudBridge::ChangeTaskHandler = text("task");
        HudBridge::ChangeErrorHandler = text("error");
        HudBridge::ChangeLevelHandler = text("level");
        HudBridge::PressButtonHandler = [this] { calls.push_back("click"); };
        HudBridge::SkipLevelHandler = [this] { calls.push_back("skip"); };
        HudBridge::PausePanelSource = [this] { return pausePanel; };
        HudBridge::NextLevelBtnSource = [this] { return nextBtn; };
        HudBridge::RandomLevelBtnSource = [this] { return randomBtn; };
        env = &w.Create("Environment").AddComponent<InstanceManager>();
        env->TimelineCanvas = canvas;
        w.Step();
    }
    ~Scenes() {
        HudBridge::ChangeHintHandler = HudBridge::ChangeTaskHandler = nullptr;
        HudBridge::ChangeErrorHandler = HudBridge::ChangeLevelHandler = nullptr;
        HudBridge::PressButtonHandler = HudBridge::SkipLevelHandler = nullptr;
        HudBridge::PausePanelSource = HudBridge::NextLevelBtnSource = HudBridge::RandomLevelBtnSource =
            nullptr;
    }
};

} // namespace

TEST(InstanceManager, ForwardsTheHudOperations) {
    Scenes s;
    s.env->ChangeHint("Find the bottle");
    s.env->ChangeTask("Feed the baby");
    s.env->ChangeError("Oops!");
    s.env->ChangeLevel("Level 3");
    s.env->SkipLevel();
    s.env->ShowAds();
    s.env->ShowRewarded();
    EXPECT_EQ(s.calls, (std::vector<std::string>{"hint Find the bottle", "task Feed the baby", "error Oops!",
                                                 "level Level 3", "click", "skip"}));
}

TEST(InstanceManager, PauseShowsThePanelAndHidesTheCutsceneCanvas) {
    Scenes s;
    s.env->Pause();
    EXPECT_EQ(s.calls, std::vector<std::string>{"click"});
    EXPECT_TRUE(s.pausePanel->ActiveSelf());
    EXPECT_FALSE(s.canvas->ActiveSelf());
}

TEST(InstanceManager, SwitchPlayerHidesAndShowsTheWholeCharacter) {
    Scenes s;
    GameObject* body =
        s.player->transform().GetChild(0) ? &s.player->transform().GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(body, nullptr);
    s.env->SwitchPlayer(false);
    EXPECT_FALSE(s.player->ActiveSelf());
    EXPECT_FALSE(body->ActiveInHierarchy());
    s.env->SwitchPlayer(true);
    EXPECT_TRUE(body->ActiveInHierarchy());
}

TEST(InstanceManager, LastLevelTurnsNextIntoRandomEvenWhileHidden) {
    Scenes s;
    GameObject& panel = s.w.Create("CompletePanel");
    s.nextBtn->transform().SetParent(&panel.transform());
    s.randomBtn->transform().SetParent(&panel.transform());
    panel.SetActive(false);
    s.env->LastLevel();
    panel.SetActive(true);
    EXPECT_FALSE(s.nextBtn->ActiveInHierarchy());
    EXPECT_TRUE(s.randomBtn->ActiveInHierarchy());
}

TEST(InstanceManager, MyFocusHidesThePlayerMeshForThatLong) {
    Scenes s;
    GameObject& mesh = s.w.Create("Mesh");
    s.gm->PlayerMesh = &mesh;
    s.env->MyFocus(1.0f);
    s.w.RunFor(0.9);
    EXPECT_FALSE(mesh.ActiveSelf());
    s.w.RunFor(0.2);
    EXPECT_TRUE(mesh.ActiveSelf());
}

TEST(InstanceManager, TheFirstFacadeKeepsTheInstanceAndTheLookupNeverSearches) {
    Scenes s;
    InstanceManager* first = s.env;
    auto& second = s.w.Create("Environment2").AddComponent<InstanceManager>();
    EXPECT_EQ(InstanceManager::Instance(), first);
    s.w.World().Destroy(&first->gameObject());
    s.w.Step();
    EXPECT_EQ(InstanceManager::Instance(), nullptr) << "the second facade is not searched for";
    (void)second;
}

TEST(InstanceManager, WithoutAHudTheCallsAreSkipped) {
    Scenes s;
    HudBridge::ChangeErrorHandler = nullptr;
    HudBridge::PausePanelSource = nullptr;
    s.env->ChangeError("Oops!");
    s.env->Pause();
    EXPECT_FALSE(s.canvas->ActiveSelf()) << "the facade's own part still happens";
    EXPECT_EQ(s.w.Log().ErrorCount(), 0u);
}
