/*
 * Translates key codes to names and back from one set of constant tables, so a name produced for a
 * code parses back to that same code. Consecutive codes (letters, digits, keypad digits, function
 * keys) are found by their offset from the start of the run, and the remaining keys by a linear
 * search of a table. Neither direction reports an error: a code without a name gives an empty
 * view, and an unknown name gives KeyCode::None. The returned views point at string literals, so
 * they stay valid for the whole program.
 */
#include "platform/input/KeyCode.hpp"

#include <array>
#include <cctype>

namespace platform {

namespace {

struct NamedKey {
    std::string_view Name;
    KeyCode Code;
};

// Letters, digits and function keys are handled by rule below; this table holds the rest.
constexpr std::array<NamedKey, 47> NamedKeys{{
    {"None", KeyCode::None},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Pause", KeyCode::Pause},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Quote", KeyCode::Quote},
    {"Comma", KeyCode::Comma},
    {"Minus", KeyCode::Minus},
    {"Period", KeyCode::Period},
    {"Slash", KeyCode::Slash},
    {"Semicolon", KeyCode::Semicolon},
    {"Equals", KeyCode::Equals},
    {"LeftBracket", KeyCode::LeftBracket},
    {"Backslash", KeyCode::Backslash},
    {"RightBracket", KeyCode::RightBracket},
    {"BackQuote", KeyCode::BackQuote},
    {"Delete", KeyCode::Delete},
    {"KeypadPeriod", KeyCode::KeypadPeriod},
    {"KeypadDivide", KeyCode::KeypadDivide},
    {"KeypadMultiply", KeyCode::KeypadMultiply},
    {"KeypadMinus", KeyCode::KeypadMinus},
    {"KeypadPlus", KeyCode::KeypadPlus},
    {"KeypadEnter", KeyCode::KeypadEnter},
    {"KeypadEquals", KeyCode::KeypadEquals},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"LeftArrow", KeyCode::LeftArrow},
    {"Insert", KeyCode::Insert},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"PageUp", KeyCode::PageUp},
    {"PageDown", KeyCode::PageDown},
    {"Numlock", KeyCode::Numlock},
    {"CapsLock", KeyCode::CapsLock},
    {"ScrollLock", KeyCode::ScrollLock},
    {"RightShift", KeyCode::RightShift},
    {"LeftShift", KeyCode::LeftShift},
    {"RightControl", KeyCode::RightControl},
    {"LeftControl", KeyCode::LeftControl},
    {"RightAlt", KeyCode::RightAlt},
    {"LeftAlt", KeyCode::LeftAlt},
    {"Mouse0", KeyCode::Mouse0},
    {"Mouse1", KeyCode::Mouse1},
    {"Mouse2", KeyCode::Mouse2},
}};

// In this and the next three arrays an entry's position is its offset from the first code of the
// run, so the order must match the enum: "c" is at 2 and its code is 97 + 2 = 99.
constexpr std::array<std::string_view, 26> LetterNames{"a", "b", "c", "d", "e", "f", "g", "h", "i",
                                                       "j", "k", "l", "m", "n", "o", "p", "q", "r",
                                                       "s", "t", "u", "v", "w", "x", "y", "z"};
constexpr std::array<std::string_view, 10> AlphaNames{"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                                      "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
constexpr std::array<std::string_view, 10> KeypadNames{"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                                       "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
constexpr std::array<std::string_view, 12> FunctionNames{"F1", "F2", "F3", "F4",  "F5",  "F6",
                                                         "F7", "F8", "F9", "F10", "F11", "F12"};

// Exact, case-sensitive match; the position found becomes the offset added to a run's first code.
template <std::size_t N> int IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

} // namespace

// Takes any int, since each range is checked before its start is subtracted: 284 gives
// FunctionNames[2], "F3". A code in a gap, such as 295, falls through the table search to the
// empty result, while 0 is in the table and gives "None".
std::string_view KeyCodeName(int code) {
    if (code >= 'a' && code <= 'z') return LetterNames[code - 'a'];
    if (code >= 48 && code <= 57) return AlphaNames[code - 48];
    if (code >= 256 && code <= 265) return KeypadNames[code - 256];
    if (code >= 282 && code <= 293) return FunctionNames[code - 282];
    for (const auto& k : NamedKeys)
        if (static_cast<int>(k.Code) == code) return k.Name;
    return {};
}

KeyCode KeyCodeFromName(std::string_view name) {
    // The casts to unsigned char matter because the cctype functions are undefined for negative
    // char values. "W" and "w" both give 119.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
    // Digit keys need their full name: "Alpha7" gives 48 + 7 = 55, while a bare "7" matches
    // nothing and gives None.
    if (int i = IndexOf(AlphaNames, name); i >= 0) return static_cast<KeyCode>(48 + i);
    if (int i = IndexOf(KeypadNames, name); i >= 0) return static_cast<KeyCode>(256 + i);
    if (int i = IndexOf(FunctionNames, name); i >= 0) return static_cast<KeyCode>(282 + i);
    for (const auto& k : NamedKeys)
        if (k.Name == name) return k.Code;
    // The name "None" gives this result too, so a caller cannot tell it from an unknown name.
    return KeyCode::None;
}

} // namespace platform
