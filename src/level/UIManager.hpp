#pragma once
// Nook::UIManager: the play scene's HUD. It owns the hint, task, error and level-caption
// panels, the level-end and pause panels, the focus fade of the on-screen controls, the
// action button, the cutscene canvas and the loading screen, and carries the level-advance
// logic behind the level-end buttons ("Activity", "TotalLevels", "UnlockLevel").

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class UIManager : public platform::Behaviour, public SingleInstance<UIManager> {
  public:
    static void Describe(platform::TypeInfo<UIManager>& t);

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
};

} // namespace Nook
