#pragma once
// One debug-log warning per text for the whole run: used where a call goes to a part of the
// game that is not in the build yet, so the log says so without flooding.

#include "platform/log/Log.hpp"

#include <set>
#include <string>

namespace Nook {

// The texts already warned about; tests clear it to see the warning again.
inline std::set<std::string>& WarnedTexts() {
    static std::set<std::string> said;
    return said;
}

inline void WarnOnce(const std::string& text) {
    if (WarnedTexts().insert(text).second) platform::LogWarning(text);
}

} // namespace Nook
