#include "platform/render/SurfacePattern.hpp"

#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

namespace {

constexpr float Tau = 6.28318530718f;

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// 0..1 from a lattice point; the lattice wraps every `period` cells.
float Lattice(int x, int y, int period, std::uint32_t seed) {
    const auto wrap = [period](int v) {
        return static_cast<std::uint32_t>(((v % period) + period) % period);
    };
    return static_cast<float>(Hash(wrap(x), wrap(y), seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

// Smooth value noise over u, v in 0..1 with `period` cells a side; wraps at the texture's edge.
float Noise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
    const float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// A few octaves, each with a whole number of cells across, so the sum still wraps.
float Fbm(float u, float v, int period, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int octave = 0; octave < 3; ++octave) {
        sum += weight * Noise(u, v, period << octave, seed + static_cast<std::uint32_t>(octave));
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// 1 inside a band of half-width `half` around 0 (distance in texels), fading over one texel.
float Band(float distance, float half) {
    return std::clamp(half + 0.5f - std::abs(distance), 0.0f, 1.0f);
}

// Distance from `t` to the nearest multiple of `step`, all in texels.
float ToGrid(float t, float step) {
    const float r = std::fmod(t, step);
    return std::min(r, step - r);
}

struct Rgb {
    float R, G, B;
};

// Planks along U, four rows a texture, each row in two planks whose joints are staggered.
Rgb Wood(float x, float y, float n) {
    const float rowHeight = n / 4.0f;
    const int row = std::min(3, static_cast<int>(y / rowHeight));
    const float u = x / n, v = y / n;
    const float joint = n * (0.15f + 0.37f * static_cast<float>(row));
    const float along = std::fmod(x - joint + 2.0f * n, n);
    const int plank = along < n * 0.5f ? 0 : 1;
    const float tone = 0.84f + 0.16f * Lattice(row, plank, 1 << 16, 11);
    // Grain: fine lines along the plank, bent by noise; whole cycles a texture so it wraps.
    const float bend = Fbm(u, v, 4, 21 + static_cast<std::uint32_t>(row));
    const float grain =
        0.5f + 0.5f * std::sin(Tau * (24.0f * v + 1.5f * bend + 0.25f * static_cast<float>(plank)));
    const float knots = Fbm(u, v, 8, 31);
    float lum = tone * (0.9f + 0.1f * grain) * (0.94f + 0.12f * knots);
    // Dark gaps between rows and at each row's two joints.
    const float seamRow = Band(ToGrid(y, rowHeight), 0.6f);
    const float seamJoint = Band(ToGrid(along, n * 0.5f), 0.6f);
    lum *= 1.0f - 0.45f * std::max(seamRow, seamJoint);
    return {lum, lum * 0.97f, lum * 0.93f};
}

// Two by two square tiles with grout between them and a soft bevel along each edge.
Rgb Tiles(float x, float y, float n) {
    const float tile = n / 2.0f;
    const int tx = std::min(1, static_cast<int>(x / tile)), ty = std::min(1, static_cast<int>(y / tile));
    const float grout = std::max(1.0f, n / 96.0f);
    const float edge = std::min(ToGrid(x, tile), ToGrid(y, tile));
    const float face = 0.93f + 0.07f * Lattice(tx, ty, 1 << 16, 41);
    const float glaze = 0.97f + 0.03f * Fbm(x / n, y / n, 8, 43);
    // Lighter towards the tile's top-left edge, darker towards the bottom-right.
    const float lx = std::fmod(x, tile) / tile, ly = std::fmod(y, tile) / tile;
    const float bevelWidth = 0.05f;
    float bevel = 0.0f;
    if (lx < bevelWidth) bevel += 0.06f * (1.0f - lx / bevelWidth);
    if (ly > 1.0f - bevelWidth) bevel += 0.06f * (1.0f - (1.0f - ly) / bevelWidth);
    if (lx > 1.0f - bevelWidth) bevel -= 0.08f * (1.0f - (1.0f - lx) / bevelWidth);
    if (ly < bevelWidth) bevel -= 0.08f * (1.0f - ly / bevelWidth);
    const float lum = std::clamp(face * glaze + bevel, 0.0f, 1.0f);
    const float g = Band(edge, grout);
    const float groutLum = 0.62f;
    const float out = lum + (groutLum - lum) * g;
    return {out, out, out * 0.98f};
}

// Vertical stripes in two tones with a small diamond on every light stripe.
Rgb Wallpaper(float x, float y, float n) {
    const float stripe = n / 8.0f;
    const float inStripe = std::fmod(x, stripe * 2.0f);
    const bool light = inStripe < stripe;
    float lum = light ? 1.0f : 0.9f;
    // Thin lines at the stripes' edges.
    lum -= 0.06f * Band(ToGrid(x, stripe), 0.5f);
    if (light) {
        const float cx = std::fmod(x, stripe * 2.0f) - stripe * 0.5f;
        const float cy = std::fmod(y, stripe * 2.0f) - stripe;
        const float d = std::abs(cx) + std::abs(cy); // diamond distance
        lum -= 0.14f * std::clamp(stripe * 0.22f + 0.5f - d, 0.0f, 1.0f);
    }
    const float paper = 0.97f + 0.03f * Fbm(x / n, y / n, 16, 51);
    lum *= paper;
    return {lum, lum * 0.98f, lum * 0.96f};
}

// Threads in both directions, over and under in a checker, each rounded across its width.
Rgb Fabric(float x, float y, float n) {
    const float thread = n / 32.0f;
    const int cx = static_cast<int>(x / thread), cy = static_cast<int>(y / thread);
    const bool warpOnTop = ((cx + cy) & 1) == 0;
    const float across = warpOnTop ? std::fmod(x, thread) / thread : std::fmod(y, thread) / thread;
    const float round = std::sin(3.14159265f * across);
    float lum = 0.78f + 0.2f * round;
    lum *= warpOnTop ? 1.0f : 0.93f;
    lum *= 0.92f + 0.08f * Fbm(x / n, y / n, 8, 61);
    return {lum, lum, lum};
}

} // namespace

std::vector<std::uint8_t> MakeSurfacePattern(SurfacePattern pattern, int size) {
    if (pattern == SurfacePattern::None || size < 4) return {};
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const float n = static_cast<float>(size);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Texel centres, so the first and last column sit equally far from the wrap.
            const float x = static_cast<float>(px) + 0.5f, y = static_cast<float>(py) + 0.5f;
            Rgb c{1.0f, 1.0f, 1.0f};
            switch (pattern) {
            case SurfacePattern::Wood:
                c = Wood(x, y, n);
                break;
            case SurfacePattern::Tiles:
                c = Tiles(x, y, n);
                break;
            case SurfacePattern::Wallpaper:
                c = Wallpaper(x, y, n);
                break;
            case SurfacePattern::Fabric:
                c = Fabric(x, y, n);
                break;
            case SurfacePattern::None:
                break;
            }
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            p[0] = byte(c.R);
            p[1] = byte(c.G);
            p[2] = byte(c.B);
            p[3] = 255;
        }
    return rgba;
}

std::shared_ptr<Texture> SurfacePatternTexture(SurfacePattern pattern, int size) {
    if (pattern == SurfacePattern::None || size < 4) return nullptr;
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<Texture>> made;
    const std::lock_guard<std::mutex> hold(lock);
    std::shared_ptr<Texture>& t = made[{static_cast<int>(pattern), size}];
    if (!t)
        t = Texture::FromPixels(std::string("Pattern ") +
                                    detail::SurfacePatternNames[static_cast<int>(pattern)],
                                size, size, MakeSurfacePattern(pattern, size));
    return t;
}

} // namespace platform
