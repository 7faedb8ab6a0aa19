#pragma once
// One debug-log warning per text for the whole run: used where a call goes to a part of the
// game that is not in the build yet, so the log says so without flooding.

#include "platform/log/Log.hpp"

#include <set>
#include <string>

namespace Nook {

inline void WarnOnce(const std::string& text) {
    static std::set<std::string> said;
    if (said.insert(text).second) platform::LogWarning(text);
}

} // namespace Nook
