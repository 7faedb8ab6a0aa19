/*
 * Walks UTF-8 text character by character, tracking bytes and UTF-16 units side by side. Both
 * public functions advance through StepAt, so a length and a prefix cut agree on what counts as
 * one character.
 */
#include "platform/ui/TextTyping.hpp"

namespace platform {

namespace {

// Bytes and UTF-16 units of the character starting at `text[i]`.
struct Step {
    std::size_t Bytes;
    std::size_t Units;
};

// Needs i inside the text. C3 A9 gives 2 bytes and 1 unit, F0 9F 98 80 gives 4 bytes and 2 units;
// a stray or cut-off sequence steps one byte.
Step StepAt(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t bytes = 1;
    if (lead >= 0xF0 && lead <= 0xF4)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC2)
        bytes = 2;
    if (bytes == 1 || i + bytes > text.size()) return {1, 1};
    for (std::size_t k = 1; k < bytes; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return {1, 1};
    return {bytes, bytes == 4 ? 2u : 1u};
}

} // namespace

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Step s = StepAt(text, i);
        i += s.Bytes;
        units += s.Units;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view text, std::size_t units) {
    std::size_t i = 0;
    std::size_t typed = 0;
    while (i < text.size()) {
        const Step s = StepAt(text, i);
        // With "a" and an emoji, units = 2 stops here at 1 + 2 > 2 and returns "a".
        if (typed + s.Units > units) break;
        typed += s.Units;
        i += s.Bytes;
    }
    return text.substr(0, i);
}

} // namespace platform
