#pragma once
// The named axes and buttons game code may ask for. The scripted-input parser checks names
// against these lists, so a typo in a replay file fails when the file loads.

#include <array>
#include <string_view>

namespace platform {

enum class AxisId { Horizontal, Vertical, MouseX, MouseY };
enum class ButtonId { Jump, Pee };

inline constexpr std::array<std::string_view, 4> AxisNames{"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
inline constexpr std::array<std::string_view, 2> ButtonNames{"Jump", "Pee"};

// Index into AxisNames / ButtonNames, or -1 for an unknown name (names are case-sensitive).
constexpr int AxisIndex(std::string_view name) {
    for (std::size_t i = 0; i < AxisNames.size(); ++i)
        if (AxisNames[i] == name) return static_cast<int>(i);
    return -1;
}
constexpr int ButtonIndex(std::string_view name) {
    for (std::size_t i = 0; i < ButtonNames.size(); ++i)
        if (ButtonNames[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace platform
