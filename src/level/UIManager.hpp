#pragma once
// Nook::UIManager: the play scene's HUD. It owns the hint, task, error and level-caption
// panels, the level-end and pause panels, the focus fade of the on-screen controls, the
// action button, the cutscene canvas and the loading screen, and carries the level-advance
// logic behind the level-end buttons ("Activity", "TotalLevels", "UnlockLevel").

#include "core/CallbackList.hpp"
#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <memory>
#include <string>

namespace Nook {

class GameManager;

class UIManager : public platform::Behaviour, public SingleInstance<UIManager>, public IUpdateOptimizer {
  public:
    bool InitFromGameManager = true;
    platform::Ref<platform::Button> ActionButton;
    platform::Ref<platform::CanvasGroup> ControlsGroup;
    platform::Ref<platform::CanvasGroup> HUDIndicatorGroup;
    platform::Ref<platform::GameObject> TimelineCanvas;
    platform::Ref<platform::Tween> HintPanel;  // "Open"
    platform::Ref<platform::Tween> taskPanel;  // "Task"
    platform::Ref<platform::Tween> errorTween; // "Error"; its object carries the error label
    platform::Ref<platform::Tween> levelNo;    // "day"
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> myHintText;
    platform::Ref<platform::Text> MissionRewardTxt;
    platform::Ref<platform::Text> HintTxt;
    platform::Ref<platform::GameObject> MissionCompletePanel;
    platform::Ref<platform::GameObject> MissionFailedPanel;
    platform::Ref<platform::GameObject> PausePanel;
    std::string ButtonSound;
    platform::Ref<platform::Button> NextLevelBtn;
    platform::Ref<platform::Button> RandomLevelBtn;
    platform::Ref<platform::GameObject> Loading;
    platform::Ref<platform::Image> LoadingSlider;
    platform::Ref<platform::GameObject> SprayButton; // the mini-game's "Pee" button; hidden outside it
    std::shared_ptr<platform::AsyncOperation> operation;
    platform::Ref<GameManager> gameManager;
    bool isFocus = false;

    static void Describe(platform::TypeInfo<UIManager>& t);

    // The HUD manager for a caller that can do without it: null, with one warning naming
    // what was skipped, when the play scene has none.
    static UIManager* For(const std::string& what);

    void Awake() override;
    void Start() override;
    void OnEnable() override { AddUpdate(); }
    void OnDisable() override { RemoveUpdate(); }
    void Init();

    void AddUpdate() override;
    void RemoveUpdate() override;
    void TickUpdate() override { HudFader(); }

    // HUD texts, each restarting its panel's tween.
    void ChangeHint(const std::string& str);
    void ChangeTask(const std::string& str);
    void ChangeError(const std::string& str);
    void ChangeLevel(const std::string& str);

    // Level end: the panel, focus on; MissionComplete also unlocks and shows "X<Coins>".
    void MissionComplete(int Coins);
    void MissionFailed();

    // Focus mode: the controls fade out over a second and player control is off.
    void Focus(bool focus);

    // Level advance, behind the level-end and pause panels' buttons.
    void Next();
    void RandomLevel();
    void SkipLevel();
    void Restart();
    void LoadScene(const std::string& str);

    void PressButton();
    void Resume();
    void TimelineCanvasHandle(bool State);
    void ShowSprayButton(bool show);

    // The loading screen's fill for a load's progress: the engine stops at 0.9 before the
    // switch, so that reads as full.
    static float LoadFill(float progress);

  private:
    void HudFader();
    platform::Routine LoadingScene(std::string scene);
};

} // namespace Nook
