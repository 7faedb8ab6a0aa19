#include "progress/GameSettings.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"
#include "progress/DataManager.hpp"
#include "progress/SaveLoadData.hpp"

#include <algorithm>
#include <vector>

namespace progress {

namespace {

constexpr SettingInfo Settings[SettingCount] = {
    {"LookSensitivity", "SettingLookSensitivity", 25, 300, 100, SettingUnit::Percent},
    {"InvertY", "SettingInvertY", 0, 1, 0, SettingUnit::OnOff},
    {"MusicVolume", "SettingMusicVolume", 0, 100, 100, SettingUnit::Percent},
    {"EffectsVolume", "SettingEffectsVolume", 0, 100, 100, SettingUnit::Percent},
    {"SubtitleSize", "SettingSubtitleSize", 75, 150, 100, SettingUnit::Percent},
    {"SubtitleBackground", "SettingSubtitleBackground", 0, 100, 0, SettingUnit::Percent},
    {"ControlsSize", "SettingControlsSize", 60, 150, 100, SettingUnit::Percent},
    // Never quite invisible: a control at 0 would stop catching taps.
    {"ControlsOpacity", "SettingControlsOpacity", 20, 100, 100, SettingUnit::Percent},
    {"LeftHanded", "SettingLeftHanded", 0, 1, 0, SettingUnit::OnOff},
    {"FrameRate", "SettingFrameRate", 30, 60, 60, SettingUnit::FramesPerSecond},
    {"ScreenShake", "SettingScreenShake", 0, 1, 1, SettingUnit::OnOff},
};

// Keys that are no part of the player's progress: the build's ad flags and the environment
// choice. A fresh install of this build would have them too.
const char* const BuildKeys[] = {"adspur", "AmazonAds", "Show_Ads",       "banner",    "IsFamily",
                                 "POP",    "MGRU",      "refresh",        "disapleit", "2ads",
                                 "update", "Hbanner",   "EnironmentIndex"};

int Valid(Setting s, int value) {
    const SettingInfo& info = GameSettings::Info(s);
    value = std::clamp(value, info.Min, info.Max);
    // Only the two caps a display steps between.
    if (info.Unit == SettingUnit::FramesPerSecond) value = value < 45 ? 30 : 60;
    return value;
}

} // namespace

const SettingInfo& GameSettings::Info(Setting s) {
    return Settings[static_cast<int>(s)];
}

bool GameSettings::Find(const std::string& name, Setting& out) {
    for (int i = 0; i < SettingCount; ++i)
        if (name == Settings[i].Name) {
            out = static_cast<Setting>(i);
            return true;
        }
    return false;
}

int GameSettings::Get(Setting s) {
    // The look reads its settings every frame: the keys are made into strings once.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> out;
        for (const SettingInfo& info : Settings)
            out.emplace_back(info.Key);
        return out;
    }();
    const SettingInfo& info = Info(s);
    return Valid(s, platform::Prefs::Global().GetInt(keys[static_cast<std::size_t>(s)], info.Default));
}

void GameSettings::Set(Setting s, int value) {
    value = Valid(s, value);
    platform::Prefs& prefs = platform::Prefs::Global();
    const SettingInfo& info = Info(s);
    if (prefs.HasKey(info.Key) && prefs.GetInt(info.Key) == value) return;
    prefs.SetInt(info.Key, value);
    ++revision;
    if (platform::Engine* engine = platform::Engine::CurrentOrNull()) ApplyTo(*engine);
}

std::string GameSettings::Describe(Setting s, int value) {
    switch (Info(s).Unit) {
    case SettingUnit::Percent:
        return std::to_string(value) + "%";
    case SettingUnit::OnOff:
        return value != 0 ? "On" : "Off";
    case SettingUnit::FramesPerSecond:
        return std::to_string(value) + " fps";
    }
    return std::to_string(value);
}

void GameSettings::ApplyTo(platform::Engine& engine) {
    engine.SetTargetFrameRate(FrameRate());
    auto& mixer = engine.System<platform::AudioSystem>();
    mixer.SetGroupVolume(platform::AudioGroup::Music, MusicVolume());
    mixer.SetGroupVolume(platform::AudioGroup::Effects, EffectsVolume());
}

bool GameSettings::KeptOnReset(const std::string& key) {
    for (const SettingInfo& info : Settings)
        if (key == info.Key) return true;
    return std::find(std::begin(BuildKeys), std::end(BuildKeys), key) != std::end(BuildKeys);
}

void GameSettings::ResetProgress() {
    platform::Prefs& prefs = platform::Prefs::Global();
    // Whatever else is stored is progress: levels, the wallet, the purchase and choice of a
    // character, the tutorial's steps shown (their keys are named per step), the menu's first
    // opening.
    std::vector<std::string> progress;
    for (const auto& [key, value] : prefs.All())
        if (!KeptOnReset(key)) progress.push_back(key);
    for (const std::string& key : progress)
        prefs.DeleteKey(key);
    if (DataManager* data = DataManager::Instance()) {
        data->StartOver();
    } else if (SaveLoadData::FileCheck()) {
        // Only over a file this run can read: one it cannot is left for the player to rescue.
        SaveFileStatus status = SaveFileStatus::Loaded;
        if (SaveLoadData::LoadData(&status) && status == SaveFileStatus::Loaded)
            SaveLoadData::SaveData(GameData::Default());
    }
    ++revision;
    platform::Log("SETTINGS: progress reset");
}

} // namespace progress
