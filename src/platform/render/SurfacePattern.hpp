#pragma once
// SurfacePattern: pictures made in code for the house's surfaces, so rooms read as wood,
// tiles, wallpaper or fabric without any picture files. A material names one with its
// "Pattern" key; its colour tints the pattern and its "Tiling" repeats it.
//
// Every pattern wraps without a seam (it repeats across a floor), is the same bytes for the
// same size on every run, and is made on first draw and kept, so headless runs never pay.

#include "platform/reflect/FieldCodec.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Texture;

enum class SurfacePattern { None, Wood, Tiles, Wallpaper, Fabric };

namespace detail {
inline constexpr const char* SurfacePatternNames[] = {"None", "Wood", "Tiles", "Wallpaper", "Fabric"};
}
template <> struct EnumNames<SurfacePattern> {
    static constexpr const char* const* Names = detail::SurfacePatternNames;
    static constexpr int Count = 5;
};

// size x size RGBA8 pixels (rows bottom first), near white so that the material's colour
// decides the hue. Empty for None or a size below 4.
std::vector<std::uint8_t> MakeSurfacePattern(SurfacePattern pattern, int size);

// The shared texture of `pattern` at `size` texels a side, made on first call; null for None.
std::shared_ptr<Texture> SurfacePatternTexture(SurfacePattern pattern, int size = 256);

} // namespace platform
