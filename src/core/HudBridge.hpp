#pragma once
// The HUD's focus, reached from cameras, cutscenes and dialogues. The HUD manager installs
// its handler when it exists; until then a focus request only moves player control, which is
// what the HUD's own focus would do to it.

#include <functional>

namespace Nook {

struct HudBridge {
    static inline std::function<void(bool)> FocusHandler;
    // The HUD's Focus(value): fade the controls out (value true) or back in.
    static void Focus(bool value) {
        if (FocusHandler) FocusHandler(value);
    }
};

} // namespace Nook
