/*
 * Drives the play scene's HUD: text panels, level-end panels, the fading of the controls and scene
 * loading. Awake claims the shared instance, and Init runs either from the game manager's init
 * list or from Start. While enabled, the manager sits on the game manager's tick list, where each
 * tick moves the alpha of two groups toward the value isFocus asks for. Next and RandomLevel
 * settle which activity comes next, then start the same loading routine that Restart and LoadScene
 * use.
 */
#include "level/UIManager.hpp"

#include "core/GameManager.hpp"
#include "core/InstanceManager.hpp"
#include "core/WarnOnce.hpp"
#include "level/ActivityManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"
#include "player/ControllerInputManager.hpp"

#include <algorithm>
#include <random>

namespace Nook {

namespace {

platform::Prefs& Store() {
    return platform::Prefs::Global();
}

// Returns the activity manager, or null after a warning that names the skipped call, so callers
// test the pointer and carry on without it.
ActivityManager* Activities(const char* what) {
    ActivityManager* manager = ActivityManager::Instance();
    if (!manager) WarnOnce(std::string("HUD: no activity manager, ") + what + " skipped");
    return manager;
}

// Moves value by at most step and never past target: from 0.95 with a step of 0.1 toward 1, min
// returns 1.
float MoveTowards(float value, float target, float step) {
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

} // namespace

void UIManager::Describe(platform::TypeInfo<UIManager>& t) {
    t.Field("InitFromGameManager", &UIManager::InitFromGameManager);
    t.Field("ActionButton", &UIManager::ActionButton);
    t.Field("ControlsGroup", &UIManager::ControlsGroup);
    t.Field("HUDIndicatorGroup", &UIManager::HUDIndicatorGroup);
    t.Field("TimelineCanvas", &UIManager::TimelineCanvas);
    t.Field("HintPanel", &UIManager::HintPanel);
    t.Field("taskPanel", &UIManager::taskPanel);
    t.Field("errorTween", &UIManager::errorTween);
    t.Field("levelNo", &UIManager::levelNo);
    t.Field("levelText", &UIManager::levelText);
    t.Field("myHintText", &UIManager::myHintText);
    t.Field("MissionRewardTxt", &UIManager::MissionRewardTxt);
    t.Field("HintTxt", &UIManager::HintTxt);
    t.Field("MissionCompletePanel", &UIManager::MissionCompletePanel);
    t.Field("MissionFailedPanel", &UIManager::MissionFailedPanel);
    t.Field("PausePanel", &UIManager::PausePanel);
    t.SoundField("ButtonSound", &UIManager::ButtonSound);
    t.Field("NextLevelBtn", &UIManager::NextLevelBtn);
    t.Field("RandomLevelBtn", &UIManager::RandomLevelBtn);
    t.Field("Loading", &UIManager::Loading);
    t.Field("LoadingSlider", &UIManager::LoadingSlider);
    t.Field("SprayButton", &UIManager::SprayButton);
    t.Operation<&UIManager::Init>("Init");
    t.Operation<&UIManager::ChangeHint>("ChangeHint");
    t.Operation<&UIManager::ChangeTask>("ChangeTask");
    t.Operation<&UIManager::ChangeError>("ChangeError");
    t.Operation<&UIManager::ChangeLevel>("ChangeLevel");
    t.Operation<&UIManager::MissionComplete>("MissionComplete");
    t.Operation<&UIManager::MissionFailed>("MissionFailed");
    t.Operation<&UIManager::Focus>("Focus");
    t.Operation<&UIManager::Next>("Next");
    t.Operation<&UIManager::RandomLevel>("RandomLevel");
    t.Operation<&UIManager::SkipLevel>("SkipLevel");
    t.Operation<&UIManager::Restart>("Restart");
    t.Operation<&UIManager::LoadScene>("LoadScene");
    t.Operation<&UIManager::PressButton>("PressButton");
    t.Operation<&UIManager::Resume>("Resume");
    t.Operation<&UIManager::TimelineCanvasHandle>("TimelineCanvasHandle");
    t.Operation<&UIManager::ShowSprayButton>("ShowSprayButton");
}

UIManager* UIManager::For(const std::string& what) {
    UIManager* hud = Instance();
    if (!hud) WarnOnce("HUD: no HUD manager, " + what + " skipped");
    return hud;
}

void UIManager::Awake() {
    Claim(this);
    // Start skips Init when this flag is set, so the two ways of initializing exclude each other.
    if (InitFromGameManager)
        if (GameManager* gm = GameManager::Instance()) gm->m_InitAllBehavior.Join<&UIManager::Init>(this);
}

void UIManager::Start() {
    if (!InitFromGameManager) Init();
}

void UIManager::Init() {
    gameManager = GameManager::Instance();
    if (ControlsGroup) ControlsGroup->SetAlpha(0.0f); // the controls fade in from here
    if (ActionButton) ActionButton->gameObject().SetActive(false);
}

void UIManager::AddUpdate() {
    if (GameManager* gm = GameManager::Instance()) gm->m_TickUpdate.Join<&UIManager::TickUpdate>(this);
}

void UIManager::RemoveUpdate() {
    if (GameManager* gm = GameManager::Instance()) gm->m_TickUpdate.Leave<&UIManager::TickUpdate>(this);
}

void UIManager::ChangeHint(const std::string& str) {
    if (HintTxt) HintTxt->SetText(str);
    if (HintPanel) HintPanel->RestartById("Open");
}

void UIManager::ChangeTask(const std::string& str) {
    if (taskPanel) taskPanel->gameObject().SetActive(true);
    if (myHintText) myHintText->SetText(str);
    // The tween restarts last, once the panel is active and holds the new text.
    if (taskPanel) taskPanel->RestartById("Task");
}

void UIManager::ChangeError(const std::string& str) {
    if (!errorTween) return;
    errorTween->gameObject().SetActive(true);
    // A label on the tween's own object wins; a child label is looked for only when there is none.
    if (auto* label = errorTween->GetComponent<platform::Text>())
        label->SetText(str);
    else if (auto* inner = errorTween->GetComponentInChildren<platform::Text>(true))
        inner->SetText(str);
    errorTween->RestartById("Error");
}

void UIManager::ChangeLevel(const std::string& str) {
    if (levelNo) levelNo->gameObject().SetActive(true);
    if (levelText) levelText->SetText(str);
    if (levelNo) levelNo->RestartById("day");
}

void UIManager::MissionComplete(int Coins) {
    if (MissionCompletePanel) MissionCompletePanel->SetActive(true);
    // Without an activity manager only the unlock is skipped; the reward text and the focus still
    // follow.
    if (ActivityManager* manager = Activities("NexActivityUnlock")) manager->NexActivityUnlock();
    if (MissionRewardTxt) MissionRewardTxt->SetText("X" + std::to_string(Coins));
    Focus(true);
}

void UIManager::MissionFailed() {
    if (MissionFailedPanel) MissionFailedPanel->SetActive(true);
    Focus(true);
}

void UIManager::Focus(bool focus) {
    // Only the flag changes here; HudFader does the fading over the following ticks.
    isFocus = focus;
    // The cached reference may still be empty if Focus runs before Init, so it is looked up again.
    if (!gameManager) gameManager = GameManager::Instance();
    if (gameManager && gameManager->Controller) gameManager->Controller->CanControl = !focus;
}

void UIManager::HudFader() {
    // Alpha changes by 1 per second of delta time, so a step of 0.02 takes 50 ticks for a full
    // fade.
    const float step = platform::Engine::Current().GetTime().DeltaTime();
    const float target = isFocus ? 0.0f : 1.0f;
    for (platform::CanvasGroup* group : {ControlsGroup.Get(), HUDIndicatorGroup.Get()})
        if (group) group->SetAlpha(MoveTowards(group->Alpha, target, step));
}

void UIManager::Next() {
    const int a = Store().GetInt("Activity");
    const int n = Store().GetInt("TotalLevels");
    // Indices run from 0 to n - 1. With n = 5, index 3 moves on to 4, while 4 is the last and
    // leads to a random level. A total of 0 makes the limit -1, so index 0 also goes there.
    if (a >= n - 1) {
        RandomLevel();
        return;
    }
    if (ActivityManager* manager = Activities("Next"))
        manager->Next();
    else
        Store().SetInt("Activity", a + 1); // the level still moves on without the environment
    StartRoutine(LoadingScene("Gameplay"));
}

void UIManager::RandomLevel() {
    const int n = Store().GetInt("TotalLevels");
    int level = 0;
    // An empty range is not allowed for the distribution, so a total of 0 keeps level 0.
    if (n > 0) {
        static std::mt19937 rng{std::random_device{}()};
        // Both bounds are inclusive: n = 5 draws from 0 to 4, and the level just played can come
        // up again.
        level = std::uniform_int_distribution<int>(0, n - 1)(rng);
    }
    Store().SetInt("Activity", level);
    StartRoutine(LoadingScene("Gameplay"));
}

void UIManager::SkipLevel() {
    // Skipping bypasses MissionComplete, which otherwise does the unlock, so it is done here
    // before Next or RandomLevel picks another activity.
    if (ActivityManager* manager = Activities("NexActivityUnlock")) manager->NexActivityUnlock();
    if (Store().GetInt("Activity") < Store().GetInt("TotalLevels") - 1)
        Next();
    else
        RandomLevel();
}

void UIManager::Restart() {
    StartRoutine(LoadingScene("Gameplay"));
}

void UIManager::LoadScene(const std::string& str) {
    StartRoutine(LoadingScene(str));
}

float UIManager::LoadFill(float progress) {
    // A progress of 0.45 fills half the bar and 0.9 fills it; the clamp holds a final 1.0 at full.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

// The scene name is taken by value because the routine outlives the call that started it; a
// reference could dangle after the first co_await.
platform::Routine UIManager::LoadingScene(std::string scene) {
    platform::Engine& engine = platform::Engine::Current();
    // The time scale sits on the engine's clock, so it is set back to normal before the load,
    // whatever the level had made of it.
    engine.GetTime().SetTimeScale(1.0f);
    if (Loading) Loading->SetActive(true);
    operation = engine.Scenes().LoadSceneAsync(scene, platform::LoadSceneMode::Single);
    // The operation can be null, so it is tested before each use. Yielding once per pass lets
    // frames go on while the bar fills.
    while (operation && !operation->IsDone()) {
        if (LoadingSlider) LoadingSlider->SetFillAmount(LoadFill(operation->Progress()));
        co_await platform::NextFrame();
    }
    // A scene that is missing or broken loads nothing (its problems are logged); the player
    // gets the HUD back instead of a loading screen that never ends.
    if ((!operation || operation->Failed()) && Loading) Loading->SetActive(false);
}

void UIManager::PressButton() {
    // No sound set means a silent button, which returns before the warning for a missing audio
    // source.
    if (ButtonSound.empty()) return;
    if (auto* source = GetComponent<platform::AudioSource>())
        source->PlayOneShot(ButtonSound);
    else
        WarnOnce("HUD: no audio source on the HUD manager, click not played");
}

void UIManager::Resume() {
    // This shows the canvas held by InstanceManager; TimelineCanvasHandle switches the one in this
    // class's own field.
    InstanceManager* facade = InstanceManager::Instance();
    if (facade && facade->TimelineCanvas) facade->TimelineCanvas->SetActive(true);
}

void UIManager::TimelineCanvasHandle(bool State) {
    if (TimelineCanvas) TimelineCanvas->SetActive(State);
}

void UIManager::ShowSprayButton(bool show) {
    if (SprayButton) SprayButton->SetActive(show);
}

} // namespace Nook
