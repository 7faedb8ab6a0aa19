#pragma once
// Typing a UTF-8 text out as if it were UTF-16, one 16-bit unit at a time: a character
// outside the basic plane (an emoji) counts two units, and it shows only once both are
// typed, so a typed prefix never splits a character. Bytes that are not valid UTF-8 count
// one unit each and are typed as they are.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The UTF-16 length of `text`.
std::size_t Utf16Length(std::string_view text);
// The longest prefix of `text` (whole characters) whose UTF-16 length is at most `units`.
std::string_view Utf16Prefix(std::string_view text, std::size_t units);

} // namespace platform
