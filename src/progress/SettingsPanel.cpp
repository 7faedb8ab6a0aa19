/*
 * Keeps one widget and one stored setting equal in both directions. Awake resolves the setting's
 * name and hooks the widget, Store takes the player's change to GameSettings, and Show brings the
 * stored value back; Update compares revision numbers, so a new revision from elsewhere also ends
 * in Show. When the name is unknown, `known` stays false and Show, Store and Update do nothing.
 */
#include "progress/SettingsPanel.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"

#include <cmath>

void SettingControl::Describe(platform::TypeInfo<SettingControl>& t) {
    t.Field("Setting", &SettingControl::Setting);
    t.Field("ValueText", &SettingControl::ValueText);
    t.Operation<&SettingControl::Show>("Show");
}

void SettingControl::Awake() {
    known = progress::GameSettings::Find(Setting, setting);
    if (!known) {
        platform::LogError("SETTINGS: '" + gameObject().Name() + "' names no setting '" + Setting + "'");
        return;
    }
    const progress::SettingInfo& info = progress::GameSettings::Info(setting);
    slider = GetComponent<platform::Slider>();
    toggle = GetComponent<platform::Toggle>();
    if (slider) {
        slider->MinValue = static_cast<float>(info.Min);
        slider->MaxValue = static_cast<float>(info.Max);
        slider->WholeNumbers = true;
        // Added after the range, so setting the slider up cannot call Store.
        slider->OnValueChanged.AddListener([this] { Store(); });
    } else if (toggle) {
        toggle->OnValueChanged.AddListener([this] { Store(); });
    } else {
        platform::LogError("SETTINGS: '" + gameObject().Name() + "' has no slider or toggle to show " +
                           Setting);
    }
}

void SettingControl::Update() {
    if (known && shownRevision != progress::GameSettings::Revision()) Show();
}

void SettingControl::Show() {
    if (!known) return;
    const int value = progress::GameSettings::Get(setting);
    showing = true;
    if (slider) slider->SetValue(static_cast<float>(value));
    if (toggle) toggle->SetIsOn(value == progress::GameSettings::Info(setting).Max);
    showing = false;
    if (ValueText) ValueText->SetText(progress::GameSettings::Describe(setting, value));
    shownRevision = progress::GameSettings::Revision();
}

void SettingControl::Store() {
    if (showing || !known) return;
    const progress::SettingInfo& info = progress::GameSettings::Info(setting);
    int value = info.Default;
    // Rounds rather than truncates: 49.6 is stored as 50, where a plain cast would give 49.
    if (slider) value = static_cast<int>(std::lround(slider->Value));
    if (toggle) value = toggle->IsOn ? info.Max : info.Min;
    progress::GameSettings::Set(setting, value);
    // Reads the setting back, so widget and text show what the store holds now, and records the
    // new revision, sparing Update a second refresh.
    Show();
}

void SettingsPanel::Describe(platform::TypeInfo<SettingsPanel>& t) {
    t.Operation<&SettingsPanel::ResetProgress>("ResetProgress");
}

void SettingsPanel::ResetProgress() {
    progress::GameSettings::ResetProgress();
}
