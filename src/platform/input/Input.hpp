#pragma once
// Input: what game code calls to read input, through the current engine's InputSystem
// (created on first use). Without a running engine every query reads rest (0 / false).
// Axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y"; buttons: "Jump", "Pee". Merging,
// smoothing and edge rules are in InputSystem.hpp.

#include "platform/input/KeyCode.hpp"

#include <glm/vec2.hpp>

#include <string_view>

namespace platform {

class InputSystem;

class Input {
  public:
    static float GetAxis(std::string_view name);    // smoothed
    static float GetAxisRaw(std::string_view name); // as the sources give it
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name); // only in the frame of the press
    static bool GetButtonUp(std::string_view name);   // only in the frame of the release

    static bool GetKey(KeyCode key) { return GetKey(static_cast<int>(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(static_cast<int>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(static_cast<int>(key)); }
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button) { return GetKey(static_cast<int>(KeyCode::Mouse0) + button); }
    static bool GetMouseButtonDown(int button) {
        return GetKeyDown(static_cast<int>(KeyCode::Mouse0) + button);
    }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(static_cast<int>(KeyCode::Mouse0) + button); }

    // Pixels from the bottom-left of the window.
    static glm::vec2 MousePosition();
    static bool PointerOverUi();

    static void ResetAll();

    // The current engine's input system, or null when no engine runs.
    static InputSystem* System();
};

} // namespace platform
