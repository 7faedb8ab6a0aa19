#pragma once
// The HUD's focus and message lines, reached from cameras, cutscenes, dialogues, the
// environment facade and the stations. The HUD manager installs its handlers when it exists;
// until then every request, focus included, does nothing but warn once (player control is
// left as it is).

#include "core/WarnOnce.hpp"

#include <functional>
#include <string>

namespace platform {
class Button;
class GameObject;
} // namespace platform

namespace Nook {

struct HudBridge {
    static inline std::function<void(bool)> FocusHandler;
    // The HUD's Focus(value): fade the controls out (value true) or back in.
    static void Focus(bool value) {
        if (FocusHandler)
            FocusHandler(value);
        else
            WarnOnce("HUD: no HUD manager yet, Focus skipped");
    }

    using TextHandler = std::function<void(const std::string&)>;
    static inline TextHandler ChangeHintHandler;
    static inline TextHandler ChangeTaskHandler;
    static inline TextHandler ChangeErrorHandler;
    static inline TextHandler ChangeLevelHandler;
    static inline std::function<void()> PressButtonHandler; // click sound
    static inline std::function<void()> SkipLevelHandler;
    static inline std::function<void()> RestartHandler; // reloads the play scene
    // The HUD's action button, lent to scene purposes (stations and the like).
    static inline std::function<platform::Button*()> ActionButtonSource;
    // The HUD's panels and buttons that the environment facade switches.
    static inline std::function<platform::GameObject*()> PausePanelSource;
    static inline std::function<platform::GameObject*()> NextLevelBtnSource;
    static inline std::function<platform::GameObject*()> RandomLevelBtnSource;

    static void ChangeHint(const std::string& s) { Text(ChangeHintHandler, "ChangeHint", s); }
    static void ChangeTask(const std::string& s) { Text(ChangeTaskHandler, "ChangeTask", s); }
    static void ChangeError(const std::string& s) { Text(ChangeErrorHandler, "ChangeError", s); }
    static void ChangeLevel(const std::string& s) { Text(ChangeLevelHandler, "ChangeLevel", s); }
    static void PressButton() { Call(PressButtonHandler, "PressButton"); }
    static void SkipLevel() { Call(SkipLevelHandler, "SkipLevel"); }
    static void Restart() { Call(RestartHandler, "Restart"); }
    static platform::Button* ActionButton() {
        platform::Button* found = ActionButtonSource ? ActionButtonSource() : nullptr;
        if (!found) WarnOnce("HUD: no HUD manager yet, no action button to lend");
        return found;
    }
    static platform::GameObject* PausePanel() { return Find(PausePanelSource, "PausePanel"); }
    static platform::GameObject* NextLevelBtn() { return Find(NextLevelBtnSource, "NextLevelBtn"); }
    static platform::GameObject* RandomLevelBtn() { return Find(RandomLevelBtnSource, "RandomLevelBtn"); }

  private:
    static void Text(const TextHandler& h, const char* what, const std::string& s) {
        if (h)
            h(s);
        else
            WarnOnce(std::string("HUD: no HUD manager yet, ") + what + " skipped");
    }
    static void Call(const std::function<void()>& h, const char* what) {
        if (h)
            h();
        else
            WarnOnce(std::string("HUD: no HUD manager yet, ") + what + " skipped");
    }
    static platform::GameObject* Find(const std::function<platform::GameObject*()>& h, const char* what) {
        platform::GameObject* found = h ? h() : nullptr;
        if (!found) WarnOnce(std::string("HUD: no HUD manager yet, ") + what + " not switched");
        return found;
    }
};

} // namespace Nook
