#pragma once
// The settings panel's parts. A SettingControl sits on a slider or a toggle and ties it to one
// setting: the widget shows the stored value whenever it is shown (and after any change made
// elsewhere, such as a reset), and every change the player makes is stored at once. A slider
// takes the setting's range in whole steps; a toggle is on at the top of the range (On, or
// 60 fps) and off at the bottom. ValueText, when set, reads the value: "100%", "On", "60 fps".
//
// SettingsPanel carries the panel's one operation that is not a setting: ResetProgress, for
// the confirmation's button.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/GameSettings.hpp"

#include <string>

class SettingControl : public platform::Behaviour {
  public:
    std::string Setting; // by name: "LookSensitivity", "InvertY", ...
    platform::Ref<platform::Text> ValueText;

    static void Describe(platform::TypeInfo<SettingControl>& t);
    void Awake() override;
    void OnEnable() override { Show(); }
    void Update() override;

    // The widget and its text from the store.
    void Show();

  private:
    void Store();

    progress::Setting setting = progress::Setting::LookSensitivity;
    bool known = false;
    bool showing = false; // while Show sets the widget, its change is not the player's
    unsigned shownRevision = 0;
    platform::Slider* slider = nullptr;
    platform::Toggle* toggle = nullptr;
};

class SettingsPanel : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<SettingsPanel>& t);
    void ResetProgress();
};
