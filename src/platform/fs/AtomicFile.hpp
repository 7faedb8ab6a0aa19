#pragma once
// Crash-safe file replacement: write a temporary file beside the target, flush it to the
// disk, then rename it over the target.

#include <string>
#include <string_view>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

} // namespace platform
