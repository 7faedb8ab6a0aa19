#pragma once
// A pointer (a finger, or the mouse's left button) going down, moving or lifting, as the UI
// receives it from the input system.

#include <glm/vec2.hpp>

#include <cstdint>

namespace platform {

enum class PointerPhase { Down, Move, Up, Cancel }; // Cancel: the UI lost the pointer (reset, focus loss)

struct PointerEvent {
    static constexpr std::int64_t MouseId = -1;

    std::int64_t Id = MouseId; // SDL finger id for touches; MouseId for the mouse
    glm::vec2 Position{0.0f};  // pixels from the top-left of the window
    glm::vec2 Delta{0.0f};     // pixels moved since this pointer's previous event
    PointerPhase Phase = PointerPhase::Down;
};

} // namespace platform
