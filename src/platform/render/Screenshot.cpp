/*
 * Turns a bottom-up RGBA read-back into an upright, opaque PNG, working on a copy so the caller's
 * pixels stay as they are.
 */
#include "platform/render/Screenshot.hpp"

#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace platform {

bool WriteScreenshotPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
                        std::string& error) {
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // The sign tests come first, as a negative width would make `row` a huge unsigned number.
    if (width <= 0 || height <= 0 || rgba.size() < row * height) {
        error = "no pixels to write";
        return false;
    }
    std::vector<std::uint8_t> flipped(row * height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* dst = &flipped[row * y];
        // Row 0 of the file takes the last row of the buffer.
        std::memcpy(dst, &rgba[row * (height - 1 - y)], row);
        for (std::size_t x = 3; x < row; x += 4)
            dst[x] = 255;
    }
    // A folder error is not reported here; the write below then fails and sets `error`.
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace platform
