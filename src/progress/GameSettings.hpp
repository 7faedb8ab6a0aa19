#pragma once
// GameSettings: the player's settings, kept as whole numbers in the settings store beside the
// progress keys, each under a "Setting..." key of its own. Everything that a setting changes
// reads it here; nothing else reads those keys.
//
// Set() clamps the value to the setting's range, stores it at once (so it survives a
// restart) and applies what is engine-wide (the frame cap and the mixer's music and effects
// volumes) to the running engine. The look, the camera shake and the subtitles read their
// setting when they use it; the on-screen controls follow Revision(), which grows on every
// change. A missing or out-of-range stored value reads as its default or nearest bound.
//
// ResetProgress() takes the player back to a fresh install's progress: every key of the store
// goes except these settings and the build's own flags, and the save file gets the first-run
// record.

#include <string>

namespace platform {
class Engine;
}

namespace progress {

enum class Setting {
    LookSensitivity,    // percent of the authored look speed
    InvertY,            // 0 or 1: dragging up looks down
    MusicVolume,        // percent
    EffectsVolume,      // percent
    SubtitleSize,       // percent of the authored font size
    SubtitleBackground, // percent opacity of the dark box behind a subtitle; 0: none
    ControlsSize,       // percent of the authored size of the on-screen controls
    ControlsOpacity,    // percent
    LeftHanded,         // 0 or 1: the stick on the right, the buttons on the left
    FrameRate,          // 30 or 60 frames a second
    ScreenShake,        // 0 or 1
};
inline constexpr int SettingCount = 11;

// How a setting's value reads on the panel.
enum class SettingUnit { Percent, OnOff, FramesPerSecond };

struct SettingInfo {
    const char* Name; // as scene content names it: "LookSensitivity"
    const char* Key;  // in the settings store: "SettingLookSensitivity"
    int Min;
    int Max;
    int Default;
    SettingUnit Unit;
};

class GameSettings {
  public:
    static const SettingInfo& Info(Setting s);
    // By content name; false when there is no such setting.
    static bool Find(const std::string& name, Setting& out);

    static int Get(Setting s);
    static void Set(Setting s, int value);
    // The value as the panel shows it: "100%", "On", "60 fps".
    static std::string Describe(Setting s, int value);

    // Typed reads for the code that applies them.
    static float LookScale() { return static_cast<float>(Get(Setting::LookSensitivity)) / 100.0f; }
    static bool InvertY() { return Get(Setting::InvertY) != 0; }
    static float MusicVolume() { return static_cast<float>(Get(Setting::MusicVolume)) / 100.0f; }
    static float EffectsVolume() { return static_cast<float>(Get(Setting::EffectsVolume)) / 100.0f; }
    static float SubtitleScale() { return static_cast<float>(Get(Setting::SubtitleSize)) / 100.0f; }
    static float SubtitleBackground() {
        return static_cast<float>(Get(Setting::SubtitleBackground)) / 100.0f;
    }
    static float ControlsScale() { return static_cast<float>(Get(Setting::ControlsSize)) / 100.0f; }
    static float ControlsOpacity() { return static_cast<float>(Get(Setting::ControlsOpacity)) / 100.0f; }
    static bool LeftHanded() { return Get(Setting::LeftHanded) != 0; }
    static int FrameRate() { return Get(Setting::FrameRate); }
    static bool ScreenShake() { return Get(Setting::ScreenShake) != 0; }

    // Grows on every Set and reset, so that a view of the settings knows to refresh.
    static unsigned Revision() { return revision; }

    // The frame cap and the mixer volumes, on `engine`.
    static void ApplyTo(platform::Engine& engine);

    static void ResetProgress();
    // Whether ResetProgress keeps `key`: a setting, or a flag of the build.
    static bool KeptOnReset(const std::string& key);

  private:
    static inline unsigned revision = 0;
};

} // namespace progress
