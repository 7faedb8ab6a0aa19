/*
 * Holds a list of input settings, each covering a range of frames, and works out the combined
 * input for any frame asked for. Settings come from the chained builder calls or from text, which
 * Parse turns into the same records, and both ways end in Add. Sample moves a cursor with Seek,
 * which keeps the settings covering that frame in an active list, then applies them in the order
 * they were added, so a later one overrides an earlier one. The index and cursor are caches
 * changed inside const methods, so calls on one object must not overlap between threads.
 */
#include "platform/input/ScriptedInput.hpp"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Splits a line into words; double quotes group words, '#' outside quotes ends the line.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& problem) {
    // Words are appended, so the caller clears the list first; on failure it still holds the words
    // read before the open quote.
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // There are no escapes: the next quote always closes the word. An empty pair of quotes
            // gives an empty word, which still counts as an argument.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                problem = "unterminated quote";
                return false;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // A quote or '#' also ends a plain word, so ab"c d" gives the two words ab and c d,
            // and 5#x gives just 5.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' &&
                   line[end] != '#' && line[end] != '"')
                ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Succeeds only if the number uses up the whole text, so "12x" fails, although value has then
// already been set to 12. from_chars takes no leading space or '+', but for floating types it does
// accept "inf" and "nan", which is why callers test isfinite as well.
template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// A fraction of the screen: a finite number from 0 to 1.
bool ParseFraction(std::string_view text, double& value) {
    return ParseWhole(text, value) && std::isfinite(value) && value >= 0.0 && value <= 1.0;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads "N" as a range of one frame and "N-M" as both ends included: "7" gives 7 to 7, "10-20"
// gives 10 to 20. The split is at the first dash, so "-5" and "5-" leave an empty half and "1-2-3"
// leaves "2-3", and all three are refused as bad frames.
bool ParseFrames(std::string_view text, long& first, long& last, std::string& problem) {
    const std::size_t dash = text.find('-');
    const std::string_view a = text.substr(0, dash);
    const std::string_view b = dash == std::string_view::npos ? a : text.substr(dash + 1);
    // Digits too many for a long are still a frame number, only far too large a one.
    if (AllDigits(a) && AllDigits(b) && (!ParseWhole(a, first) || !ParseWhole(b, last))) {
        problem = "frames '" + std::string(text) + "' go past the last frame a script may name (" +
                  std::to_string(ScriptMaxFrame) + ")";
        return false;
    }
    if (!ParseWhole(a, first) || !ParseWhole(b, last) || first < 0) {
        problem = "bad frames '" + std::string(text) + "' (want N or N-M)";
        return false;
    }
    // Checking last alone is enough: if first were also too large, last would either be too, or be
    // below first and fail the next check.
    if (last > ScriptMaxFrame) {
        problem = "frames '" + std::string(text) + "' go past the last frame a script may name (" +
                  std::to_string(ScriptMaxFrame) + ")";
        return false;
    }
    if (last < first) {
        problem = "frames '" + std::string(text) + "' end before they start";
        return false;
    }
    return true;
}

} // namespace

// Every setting enters here, and its place in the list is its priority when ranges overlap.
// Clearing indexed makes the next Seek rebuild its order, since byFirst does not know the new
// entry yet. Callers must pass a valid range; Parse has checked it by then.
void ScriptedInput::Add(const Setting& s) {
    assert(s.First >= 0 && s.First <= s.Last && s.Last <= ScriptMaxFrame &&
           "frame range out of order or range");
    settings.push_back(s);
    if (s.Last > lastFrame) lastFrame = s.Last;
    indexed = false;
}

// Like the other builders, returns the script itself so that calls can be chained. Both end frames
// are included.
ScriptedInput& ScriptedInput::Axis(long first, long last, AxisId axis, float value) {
    Add({first, last, Kind::Axis, static_cast<int>(axis), value});
    return *this;
}

ScriptedInput& ScriptedInput::Button(long first, long last, ButtonId button) {
    Add({first, last, Kind::Button, static_cast<int>(button), 0.0f});
    return *this;
}

ScriptedInput& ScriptedInput::Key(long first, long last, KeyCode key) {
    Add({first, last, Kind::Key, static_cast<int>(key), 0.0f});
    return *this;
}

ScriptedInput& ScriptedInput::Pointer(long first, long last, int finger, glm::dvec2 at) {
    assert(finger >= 0 && finger < ScriptFingerIds && "finger out of range");
    Add({first, last, Kind::Pointer, finger, 0.0f, at});
    return *this;
}

// A tap is a pointer setting of one frame on a finger number of its own, which is how Sample
// recognises it.
ScriptedInput& ScriptedInput::Tap(long frame, glm::dvec2 at) {
    Add({frame, frame, Kind::Pointer, ScriptTapFinger, 0.0f, at});
    return *this;
}

// Moves the cursor to `frame`: settings that start by then join the active list (kept in
// file order), settings that ended before it leave.
void ScriptedInput::Seek(long frame) const {
    // Stepping forward carries on from the last position. Going back, or adding a setting, starts
    // again from the first setting, because those that had left the active list may be needed
    // again.
    if (!indexed || frame < cursor) {
        if (!indexed) {
            byFirst.resize(settings.size());
            for (std::size_t i = 0; i < settings.size(); ++i)
                byFirst[i] = i;
            // Sorts positions rather than the settings themselves, whose order has to survive as
            // their priority.
            std::stable_sort(byFirst.begin(), byFirst.end(), [this](std::size_t a, std::size_t b) {
                return settings[a].First < settings[b].First;
            });
            indexed = true;
        }
        // The active list has to be emptied together with the restart, or settings still in it
        // would be inserted a second time.
        active.clear();
        nextToStart = 0;
    }
    cursor = frame;
    // Last is included, so a setting for 3-5 stays at frame 5 and leaves at frame 6.
    std::erase_if(active, [&](std::size_t i) { return settings[i].Last < frame; });
    for (; nextToStart < byFirst.size() && settings[byFirst[nextToStart]].First <= frame; ++nextToStart) {
        const std::size_t i = byFirst[nextToStart];
        // A jump can pass over a whole range: going from frame 2 to 10, a setting for 4-6 has
        // started but also ended, so it is skipped. Inserting by position keeps the list
        // ascending, which is the order Sample relies on.
        if (settings[i].Last >= frame) active.insert(std::upper_bound(active.begin(), active.end(), i), i);
    }
}

// Frames before 0 or past the last setting give an empty frame and leave the cursor where it was.
// Playing frames in rising order is cheap; each step back costs a restart in Seek.
ScriptedFrame ScriptedInput::Sample(long frame) const {
    ScriptedFrame f;
    if (frame < 0 || frame > lastFrame) return f;
    Seek(frame);
    for (const std::size_t i : active) {
        const Setting& s = settings[i];
        switch (s.What) {
        case Kind::Axis:
            // Overlapping values replace each other and are not summed. With 0-100 at 1 followed
            // by 50-60 at -1, the axis reads -1 in frames 50 to 60 and 1 again from 61.
            f.Axes[s.Index] = s.Value;
            break;
        case Kind::Button:
            f.Buttons[s.Index] = true;
            break;
        case Kind::Key:
            // The Key builder accepts any code, so None and codes past the limit are dropped here;
            // bitset::set would throw on a position past its end.
            if (s.Index > 0 && s.Index < KeyCodeLimit) f.Keys.set(s.Index);
            break;
        case Kind::Pointer: {
            ScriptedPointer& p = f.Pointers[s.Index];
            p.Down = true;
            p.At = s.At;
            // Marks each tap frame as a press of its own, so taps on neighbouring frames can be
            // told from one finger held down.
            p.NewPress = s.Index == ScriptTapFinger;
            break;
        }
        }
    }
    return f;
}

// Reads one setting per line, as frames, command and arguments. The first bad line stops it with
// "source:line: problem" in error. The result is built in a local script, so out keeps its old
// content on failure.
bool ScriptedInput::Parse(std::string_view text, std::string_view sourceName, ScriptedInput& out,
                          std::string& error) {
    ScriptedInput parsed;
    int lineNumber = 0;
    std::string problem;
    std::vector<std::string> words;
    // Captures by reference, so it reports the line and problem as they stand when it is called.
    // It returns false so that a caller can set problem and return in one go.
    auto fail = [&] {
        error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem;
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        // Without a newline, npos makes substr take the rest, so a last line needs no line ending.
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

        words.clear();
        if (!Tokenize(line, words, problem)) return fail();
        // Blank and comment lines set nothing, but they were counted above, so reported line
        // numbers match the file.
        if (words.empty()) continue;
        Setting s{};
        if (!ParseFrames(words[0], s.First, s.Last, problem)) return fail();
        if (words.size() < 2) {
            problem = "missing command after the frames";
            return fail();
        }
        const std::string& command = words[1];
        const std::size_t args = words.size() - 2;
        if (command == "axis") {
            if (args != 2) {
                problem = "'axis' takes a name and a value";
                return fail();
            }
            s.What = Kind::Axis;
            s.Index = AxisIndex(words[2]);
            if (s.Index < 0) {
                problem = "unknown axis '" + words[2] + "'";
                return fail();
            }
            std::string_view number = words[3];
            // from_chars refuses a leading '+', so it is removed first. A lone "+" is kept and
            // fails as a bad value.
            if (number.size() > 1 && number[0] == '+') number.remove_prefix(1);
            if (!ParseWhole(number, s.Value) || !std::isfinite(s.Value)) {
                problem = "bad axis value '" + words[3] + "'";
                return fail();
            }
        } else if (command == "button") {
            if (args != 1) {
                problem = "'button' takes a name";
                return fail();
            }
            s.What = Kind::Button;
            s.Index = ButtonIndex(words[2]);
            if (s.Index < 0) {
                problem = "unknown button '" + words[2] + "'";
                return fail();
            }
        } else if (command == "key") {
            if (args != 1) {
                problem = "'key' takes a key code or name";
                return fail();
            }
            s.What = Kind::Key;
            int code = 0;
            // Numbers are tried before names, so "7" means key code 7; the digit key is "Alpha7"
            // or 55.
            if (ParseWhole(std::string_view(words[2]), code)) {
                if (code <= 0 || code >= KeyCodeLimit) {
                    problem = "key code " + words[2] + " is out of range (1-" +
                              std::to_string(KeyCodeLimit - 1) + ")";
                    return fail();
                }
            } else {
                code = static_cast<int>(KeyCodeFromName(words[2]));
                // Code 0 is both the unknown result and the value of "None", so a script cannot
                // name "None" as a key.
                if (code == 0) {
                    problem = "unknown key '" + words[2] + "'";
                    return fail();
                }
            }
            s.Index = code;
        } else if (command == "tap") {
            if (args != 2) {
                problem = "'tap' takes x and y (fractions of the screen, 0 to 1)";
                return fail();
            }
            // Compares the parsed frames, so "5-5" is accepted as one frame.
            if (s.First != s.Last) {
                problem = "'tap' is on one frame, not on '" + words[0] + "' (hold a finger with 'pointer')";
                return fail();
            }
            s.What = Kind::Pointer;
            s.Index = ScriptTapFinger;
            // k is 0 for x and 1 for y, picking both the word and the component of At.
            for (int k = 0; k < 2; ++k)
                if (!ParseFraction(words[2 + k], s.At[k])) {
                    problem = std::string(k == 0 ? "x" : "y") + " '" + words[2 + k] +
                              "' is not a fraction of the screen (0 to 1)";
                    return fail();
                }
        } else if (command == "pointer") {
            if (args != 3) {
                problem = "'pointer' takes a finger (0-9), x and y (fractions of the screen, 0 to 1)";
                return fail();
            }
            s.What = Kind::Pointer;
            // Finger numbers stop below ScriptFingerIds, the same range the Pointer builder
            // asserts.
            if (!ParseWhole(std::string_view(words[2]), s.Index) || s.Index < 0 ||
                s.Index >= ScriptFingerIds) {
                problem = "finger '" + words[2] + "' is not 0 to " + std::to_string(ScriptFingerIds - 1);
                return fail();
            }
            for (int k = 0; k < 2; ++k)
                if (!ParseFraction(words[3 + k], s.At[k])) {
                    problem = std::string(k == 0 ? "x" : "y") + " '" + words[3 + k] +
                              "' is not a fraction of the screen (0 to 1)";
                    return fail();
                }
        } else {
            problem = "unknown command '" + command + "'";
            return fail();
        }
        // Reached only once the whole line has passed its checks, so the asserts in Add hold for
        // parsed text.
        parsed.Add(s);
    }
    out = std::move(parsed);
    return true;
}

// Reads the whole file into memory and hands it to Parse with the path as source name, so errors
// in the text start with the path. As with Parse, out changes only on success.
bool ScriptedInput::LoadFile(const std::string& path, ScriptedInput& out, std::string& error) {
    // Checked first: a directory opens as an empty stream, and a pipe would block the start.
    std::error_code ec;
    // The error_code form does not throw. A missing path passes both checks below and is reported
    // when opening fails.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        error = path + ": is a directory, not an input script";
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        error = path + ": is not a regular file";
        return false;
    }
    // Binary mode leaves line endings as they are; Tokenize treats '\r' as a space, so files with
    // CRLF endings parse the same.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // An empty file sets the fail state of text, but str() still gives an empty string, which
    // parses as a script without settings.
    text << file.rdbuf();
    return Parse(text.str(), path, out, error);
}

} // namespace platform
