/*
 * Checks how a text is revealed step by step when progress is counted in UTF-16 units but the
 * string is UTF-8. The prefix must not end inside a valid character, so a step may repeat the
 * previous text.
 */
#include "platform/ui/TextTyping.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Every prefix typed, one UTF-16 unit a step.
std::vector<std::string> Typed(const std::string& text) {
    std::vector<std::string> steps;
    // Starts at 1, so a text of length 0 yields no steps at all.
    for (std::size_t units = 1; units <= Utf16Length(text); ++units)
        steps.emplace_back(Utf16Prefix(text, units));
    return steps;
}

} // namespace

TEST(TextTyping, OneUnitAStepAndAnEmojiIsNeverSplit) {
    const struct {
        const char* Name;
        std::string Text;
        std::vector<std::string> Steps;
    } cases[] = {
        {"plain", "Shh", {"S", "Sh", "Shh"}},
        {"two-byte and three-byte characters are one unit each", "é€!", {"é", "é€", "é€!"}},
        // U+1F634 is a surrogate pair: two steps, and it shows whole on the second.
        {"an emoji takes two steps",
         "a\xF0\x9F\x98\xB4z",
         {"a", "a", "a\xF0\x9F\x98\xB4", "a\xF0\x9F\x98\xB4z"}},
        {"a broken byte counts as one unit", "a\xFFz", {"a", "a\xFF", "a\xFFz"}},
        {"a cut-off sequence at the end is typed byte by byte", "a\xE2\x82", {"a", "a\xE2", "a\xE2\x82"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Typed(c.Text), c.Steps) << c.Name;
        // A count past the end is clamped to the whole text, so callers need not check the length
        // first.
        EXPECT_EQ(Utf16Prefix(c.Text, 1000), c.Text) << c.Name;
        EXPECT_EQ(Utf16Prefix(c.Text, 0), "") << c.Name;
    }
}
