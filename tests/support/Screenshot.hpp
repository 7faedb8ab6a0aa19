#pragma once
// Windowed runs of the real binary (offscreen GL, or Xvfb when that makes no picture) and the
// screenshots they write, read back as RGB.

#include "support/GameBinary.hpp"
#include "support/TestWorld.hpp"

#include <glm/vec3.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// A screenshot read back as RGB: its pixels by position and how many colours it holds.
class Screenshot {
  public:
    explicit Screenshot(const std::string& file) { px = stbi_load(file.c_str(), &w, &h, &channels, 3); }
    ~Screenshot() {
        if (px) stbi_image_free(px);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Loaded() const { return px != nullptr; }
    int Width() const { return w; }
    int Height() const { return h; }
    glm::vec3 At(float x, float y) const {
        return Pixel(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x));
    }
    glm::vec3 Pixel(std::size_t i) const { return glm::vec3(px[3 * i], px[3 * i + 1], px[3 * i + 2]); }
    // Distinct colours, at four bits a channel, among the pixels (x, y) that `pick` takes.
    template <class Pick> std::size_t Colours(Pick pick) const {
        std::set<int> colours;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pick(x, y)) {
                    const stbi_uc* c = px + 3 * (static_cast<std::size_t>(y) * w + x);
                    colours.insert((c[0] >> 4) << 8 | (c[1] >> 4) << 4 | (c[2] >> 4));
                }
        return colours.size();
    }

    // Mean colour and the spread of brightness over a region given as screen fractions
    // from the top left.
    struct Region {
        glm::vec3 Mean{0.0f};
        float Spread = 0.0f; // standard deviation of r + g + b
    };
    Region Over(float x0, float y0, float x1, float y1) const {
        Region r;
        double sum = 0, sumSq = 0;
        std::size_t n = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const glm::vec3 c = At(static_cast<float>(x), static_cast<float>(y));
                r.Mean += c;
                sum += c.r + c.g + c.b;
                sumSq += (c.r + c.g + c.b) * (c.r + c.g + c.b);
                ++n;
            }
        if (n == 0) return r;
        r.Mean /= static_cast<float>(n);
        const double mean = sum / static_cast<double>(n);
        r.Spread = static_cast<float>(std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean)));
        return r;
    }

  private:
    stbi_uc* px = nullptr;
    int w = 0, h = 0, channels = 0;
};

inline bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Plays `scene` for 60 frames (or as `extra` says) in a 640x360 window (or as `extra` says)
// and writes the last one to `shot`: offscreen GL first, Xvfb when that makes no picture.
inline BinaryRun RunWindowed(const std::string& scene, const std::string& shot, const TempDir& data,
                             const std::string& extra = "--frames 60 --windowed 640x360") {
    const std::string args =
        "--scene " + scene + " " + extra + " --screenshot " + shot + " --data-dir " + data.Path().string();
    // llvmpipe keeps what it compiles at the first draw and unloads before a sanitizer build's
    // leak check, which then cannot tell it from ours; the headless tests check our leaks.
    // The menu's "No Internet!" message would cover the screens on a machine without one.
    const std::string noLeakCheck = " LSAN_OPTIONS=detect_leaks=0 BABYCARE_NETWORK=up ";
    BinaryRun run =
        RunGameBinary("env -u DISPLAY" + noLeakCheck + "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2", args);
    if (!std::filesystem::exists(shot) && HaveXvfbRun())
        run = RunGameBinary("env -u SDL_VIDEODRIVER" + noLeakCheck + "xvfb-run -a -s '-screen 0 1280x720x24'",
                            args);
    return run;
}

} // namespace testing_support
