/*
 * Tests the generated surface patterns at three levels. The first test checks the raw RGBA bytes
 * of each listed pattern for size, repeatability, opacity, contrast and a wrap without a seam,
 * using brightness sums and the step measure built on them. The second samples chosen rows and
 * columns for the features that tell the patterns apart. The third loads a scene and follows a
 * pattern from a material's JSON to a cached texture, then checks which texture takes precedence.
 */
#include "support/TestWorld.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/SurfacePattern.hpp"
#include "platform/render/Texture.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform;
using namespace testing_support;

namespace {

// None is left out because it yields an empty buffer, which would fail the size check; it is
// tested apart.
constexpr SurfacePattern Patterns[] = {SurfacePattern::Wood, SurfacePattern::Tiles, SurfacePattern::Wallpaper,
                                       SurfacePattern::Fabric};

// Brightness (sum of the colour channels) of texel (x, y).
int Lum(const std::vector<std::uint8_t>& px, int size, int x, int y) {
    // Rows are stored one after another, four bytes a texel: at size 64, texel (3, 2) starts at
    // byte (2 * 64 + 3) * 4 = 524. There is no bounds check, so callers must check the buffer's
    // size first.
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
    return p[0] + p[1] + p[2];
}

// The brightness step between neighbouring columns (or rows), averaged along them: the
// largest inside the picture, and the one across its wrap. A pattern that repeats without a
// seam steps no more across the wrap than at its own edges inside (a stripe's, a plank's).
struct Steps {
    double Inside = 0, Wrap = 0;
};
// Differences are made absolute texel by texel before averaging, so a rise in one place can't
// cancel a fall in another. The size must be above zero, as it is the divisor.
Steps StepsAlong(const std::vector<std::uint8_t>& px, int size, bool columns) {
    auto step = [&](int b0, int b1) {
        double sum = 0;
        for (int a = 0; a < size; ++a)
            sum += columns ? std::abs(Lum(px, size, b0, a) - Lum(px, size, b1, a))
                           : std::abs(Lum(px, size, a, b0) - Lum(px, size, a, b1));
        return sum / size;
    };
    Steps s;
    for (int b = 0; b + 1 < size; ++b)
        s.Inside = std::max(s.Inside, step(b, b + 1));
    s.Wrap = step(size - 1, 0);
    return s;
}

} // namespace

TEST(SurfacePattern, EachIsOfTheAskedSizeOpaqueDetailedSameEveryTimeAndWrapsWithoutASeam) {
    // 96 is not a power of two, so a pattern that only works out at such sizes would show here.
    for (SurfacePattern pattern : Patterns)
        for (int size : {64, 96, 256}) {
            SCOPED_TRACE(std::string(detail::SurfacePatternNames[static_cast<int>(pattern)]) + " at " +
                         std::to_string(size));
            const std::vector<std::uint8_t> px = MakeSurfacePattern(pattern, size);
            // This must stop the test, since the loops below index the buffer unchecked.
            ASSERT_EQ(px.size(), static_cast<std::size_t>(size) * size * 4);
            EXPECT_EQ(px, MakeSurfacePattern(pattern, size)) << "the same bytes on every call";
            int lo = 255 * 3, hi = 0;
            // Gathered into one flag so that a bad buffer gives one failure, not one per texel.
            bool opaque = true;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    lo = std::min(lo, Lum(px, size, x, y));
                    hi = std::max(hi, Lum(px, size, x, y));
                    opaque = opaque && px[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 255;
                }
            EXPECT_TRUE(opaque);
            EXPECT_GT(hi - lo, 60) << "a pattern, not a flat colour";
            EXPECT_GT(lo, 3 * 100) << "near white, so that the material's colour decides the hue";
            for (bool columns : {true, false}) {
                const Steps s = StepsAlong(px, size, columns);
                // With an inside step of 40, the wrap may reach 46; the added 2 leaves room when
                // the pattern's own steps are tiny.
                EXPECT_LE(s.Wrap, 1.1 * s.Inside + 2.0)
                    << (columns ? "left and right" : "top and bottom") << " edges meet: inside " << s.Inside
                    << ", across the wrap " << s.Wrap;
            }
        }
    EXPECT_TRUE(MakeSurfacePattern(SurfacePattern::None, 64).empty());
    EXPECT_TRUE(MakeSurfacePattern(SurfacePattern::Tiles, 2).empty());
}

// What each pattern must show to read as itself at a glance.
TEST(SurfacePattern, TilesHaveGroutWoodHasPlankSeamsWallpaperHasStripes) {
    // 128 divides evenly by 4, 8, 16 and 32, so the sample positions below are exact.
    constexpr int n = 128;
    const auto tiles = MakeSurfacePattern(SurfacePattern::Tiles, n);
    // Grout runs along the tiles' edges (the texture's edges and its middle lines).
    for (int at : {0, n / 2})
        EXPECT_LT(Lum(tiles, n, at, n / 4) + 60, Lum(tiles, n, n / 4, n / 4)) << "grout at column " << at;
    const auto wood = MakeSurfacePattern(SurfacePattern::Wood, n);
    // Four rows of planks a texture, with dark gaps between them.
    double gap = 0, plank = 0;
    // Row 32 is where the first plank row meets the second, and row 16 is the middle of the first.
    // Summing whole rows keeps single texels from deciding.
    for (int x = 0; x < n; ++x) {
        gap += Lum(wood, n, x, n / 4);
        plank += Lum(wood, n, x, n / 8);
    }
    EXPECT_LT(gap, plank * 0.85) << "the gap between two rows is darker than a plank";
    const auto paper = MakeSurfacePattern(SurfacePattern::Wallpaper, n);
    // Eight stripes, light and darker by turns: compare the two halves of one pair, away from motifs.
    double light = 0, dark = 0;
    // Stripes are 16 texels wide: column 4 lies in the first, column 24 in the second.
    for (int y = 0; y < n; ++y) {
        light += Lum(paper, n, n / 32, y);
        dark += Lum(paper, n, n / 8 + n / 16, y);
    }
    EXPECT_GT(light, dark * 1.05);
    EXPECT_NE(MakeSurfacePattern(SurfacePattern::Fabric, n), wood);
}

TEST(SurfacePattern, AMaterialNamesOneAndAllMaterialsShareItsTextureWhileATextureWins) {
    TestWorld w;
    w.WriteScene("Room", R"({"objects": [
      {"name": "Kitchen", "components": [{"type": "MeshRenderer", "Material":
          {"Color": [0.9, 0.9, 0.9, 1], "Pattern": "Tiles", "Tiling": [10, 8]}}]},
      {"name": "Bathroom", "components": [{"type": "MeshRenderer", "Material": {"Pattern": "Tiles"}}]},
      {"name": "Plain", "components": [{"type": "MeshRenderer"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room"))
        << (w.Scenes().LastErrors().empty() ? "" : w.Scenes().LastErrors()[0]);
    const Material& kitchen = w.World().Find("Kitchen")->GetComponent<MeshRenderer>()->SharedMaterial();
    const Material& bathroom = w.World().Find("Bathroom")->GetComponent<MeshRenderer>()->SharedMaterial();
    EXPECT_EQ(kitchen.Pattern, SurfacePattern::Tiles);
    EXPECT_EQ(kitchen.Tiling, glm::vec2(10, 8));
    // Without this, two null textures would pass as shared below.
    ASSERT_NE(kitchen.SurfaceTexture(), nullptr);
    EXPECT_EQ(kitchen.SurfaceTexture(), bathroom.SurfaceTexture()) << "made once, cached";
    EXPECT_EQ(kitchen.SurfaceTexture()->Width(), 256);
    EXPECT_EQ(kitchen.SurfaceTexture()->Height(), 256);
    EXPECT_EQ(w.World().Find("Plain")->GetComponent<MeshRenderer>()->SharedMaterial().SurfaceTexture(),
              nullptr);

    const std::shared_ptr<Texture> small = SurfacePatternTexture(SurfacePattern::Wood, 64);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->Width(), 64);
    // The 64 texture is still held here, so its address can't be reused and differing pointers
    // mean differing textures.
    EXPECT_NE(small.get(), SurfacePatternTexture(SurfacePattern::Wood).get()) << "each size is its own";
    EXPECT_EQ(SurfacePatternTexture(SurfacePattern::None), nullptr);

    // Pattern and texture differ on purpose, so the result shows which one was used.
    Material textured;
    textured.Pattern = SurfacePattern::Wood;
    textured.MainTexture = SurfacePatternTexture(SurfacePattern::Fabric, 64);
    EXPECT_EQ(textured.SurfaceTexture(), textured.MainTexture.get());
}
