#include "platform/input/ScriptedInput.hpp"

#include <cassert>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Splits a line into words; double quotes group words, '#' outside quotes ends the line.
bool Tokenize(std::string_view line, std::vector<std::string>& words, std::string& problem) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                problem = "unterminated quote";
                return false;
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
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

template <class T> bool ParseWhole(std::string_view text, T& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseFrames(std::string_view text, long& first, long& last, std::string& problem) {
    const std::size_t dash = text.find('-');
    const std::string_view a = text.substr(0, dash);
    const std::string_view b = dash == std::string_view::npos ? a : text.substr(dash + 1);
    if (!ParseWhole(a, first) || !ParseWhole(b, last) || first < 0) {
        problem = "bad frames '" + std::string(text) + "' (want N or N-M)";
        return false;
    }
    if (last < first) {
        problem = "frames '" + std::string(text) + "' end before they start";
        return false;
    }
    return true;
}

} // namespace

void ScriptedInput::Add(const Setting& s) {
    assert(s.First >= 0 && s.First <= s.Last && "frame range runs backwards");
    settings.push_back(s);
    if (s.Last > lastFrame) lastFrame = s.Last;
}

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

ScriptedFrame ScriptedInput::Sample(long frame) const {
    ScriptedFrame f;
    for (const Setting& s : settings) {
        if (frame < s.First || frame > s.Last) continue;
        switch (s.What) {
        case Kind::Axis:
            f.Axes[s.Index] = s.Value;
            break;
        case Kind::Button:
            f.Buttons[s.Index] = true;
            break;
        case Kind::Key:
            if (s.Index > 0 && s.Index < KeyCodeLimit) f.Keys.set(s.Index);
            break;
        }
    }
    return f;
}

bool ScriptedInput::Parse(std::string_view text, std::string_view sourceName, ScriptedInput& out,
                          std::string& error) {
    ScriptedInput parsed;
    int lineNumber = 0;
    std::string problem;
    std::vector<std::string> words;
    auto fail = [&] {
        error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + problem;
        return false;
    };
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);

        words.clear();
        if (!Tokenize(line, words, problem)) return fail();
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
            if (ParseWhole(std::string_view(words[2]), code)) {
                if (code <= 0 || code >= KeyCodeLimit) {
                    problem = "key code " + words[2] + " is out of range (1-" +
                              std::to_string(KeyCodeLimit - 1) + ")";
                    return fail();
                }
            } else {
                code = static_cast<int>(KeyCodeFromName(words[2]));
                if (code == 0) {
                    problem = "unknown key '" + words[2] + "'";
                    return fail();
                }
            }
            s.Index = code;
        } else {
            problem = "unknown command '" + command + "'";
            return fail();
        }
        parsed.Add(s);
    }
    out = std::move(parsed);
    return true;
}

bool ScriptedInput::LoadFile(const std::string& path, ScriptedInput& out, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path, out, error);
}

} // namespace platform
