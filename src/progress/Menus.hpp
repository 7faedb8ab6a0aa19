#pragma once
// The main menu and the level selection: their buttons, the unlocking of the level buttons
// against "UnlockLevel", and the loading panels shown while the next scene loads.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

#include <memory>
#include <string>
#include <vector>

class MainMenu : public platform::Behaviour {
  public:
    // Empty links use the build's own (content/application.json: "RateUs", "MoreGames").
    std::string RateUsLink;
    std::string MoreGamesLink;
    std::string PrivacyPolicyLink;
    platform::Ref<platform::Image> LoadingSlider;
    platform::Ref<platform::GameObject> Loading;
    std::string ButtonSound; // clip name; empty: no click
    // Shown by Escape to ask before quitting; its buttons call Quit or hide it again.
    platform::Ref<platform::GameObject> QuitPanel;
    // The volume slider: it starts at the master volume, and its onValueChanged calls
    // VolumeChanged, which hands its value to Sound (event lists carry stored arguments only).
    platform::Ref<platform::Slider> VolumeSlider;
    std::shared_ptr<platform::AsyncOperation> operation;

    static void Describe(platform::TypeInfo<MainMenu>& t);
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void SceneLoad(const std::string& scene);
    void PressButton();
    void Sound(float value);
    void VolumeChanged();
    void SelectCharacter(int index);
    void RateUs();
    void MoreGames();
    void RateUsWithLink();
    void MoreGamesWithLink();
    void PrivacyPolicyWithLink();
    void Open_PrivacyPolicy();
    void ShowAdds();
    void LogAnalyticsEvent(const std::string& Msg);
    void Quit();
};

class LevelSelection : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::Image> loadingSlider;
    std::vector<platform::Ref<platform::Button>> levels; // level order; first child: the lock
    std::string ButtonSound;
    int unlockLevelNum = 0;
    std::shared_ptr<platform::AsyncOperation> asynLoading;

    static void Describe(platform::TypeInfo<LevelSelection>& t);
    void Start() override;
    void Update() override;

    // Stores "TotalLevels" and opens the buttons up to "UnlockLevel" (the first always).
    void UnlockLevels();
    void PressButton();
    void PlayLevel(int levelnumber);
    void BackButton();
    // Hooks for the ad glue; they do nothing here.
    void ShowAds() {}
    void ShowRewarded() {}

  private:
    void Load(const std::string& scene);
};
