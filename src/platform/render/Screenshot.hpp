#pragma once
// Writing frames to PNG files.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// `rgba` runs bottom row first (as GL reads it); the file is written top row first and
// opaque. Missing folders are made. False with `error` set when the file cannot be written.
bool WriteScreenshotPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                        std::string& error);

} // namespace platform
