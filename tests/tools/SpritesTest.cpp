/*
 * Loads each listed sprite from the source tree and checks its size, its stored alpha channel and
 * its share of clear and solid pixels.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>

namespace {

const std::filesystem::path Sprites = std::filesystem::path(BABYCARE_SOURCE_DIR) / "content" / "sprites";

TEST(Sprites, EveryDrawnPictureLoadsAtItsSizeWithTransparentAndOpaquePixels) {
    struct Case {
        const char* Name;
        int Size;
    };
    const Case cases[] = {
        {"cloud", 256},         {"bottle", 128},        {"pacifier", 128},
        {"plane", 128},         {"train", 128},         {"bear", 128},
        {"sleep", 128},         {"crosshair", 128},     {"crosshair_active", 128},
        {"joystick_base", 256}, {"joystick_knob", 128}, {"button_round", 128},
        {"icon_pickup", 128},   {"icon_drop", 128},     {"icon_use", 128},
        {"icon_jump", 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = (Sprites / (std::string(c.Name) + ".png")).string();
        int w = 0, h = 0, channels = 0;
        // Asking for 4 gives RGBA pixels whatever the file holds, while channels still reports the
        // file's own count, so the check below notices a picture stored without alpha.
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
        // Ends the whole test at the first picture that fails to load, since its pixels are read
        // below.
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.Size);
        EXPECT_EQ(h, c.Size);
        EXPECT_EQ(channels, 4) << "stored with alpha";
        int clear = 0, opaque = 0;
        for (int i = 0; i < w * h; ++i) {
            clear += pixels[i * 4 + 3] == 0;
            opaque += pixels[i * 4 + 3] == 255;
        }
        stbi_image_free(pixels);
        // Partly transparent pixels count in neither total. At 128x128, more than 819 of the 16384
        // pixels must be fully clear and more than 163 fully opaque.
        EXPECT_GT(clear, w * h / 20) << "a transparent background";
        EXPECT_GT(opaque, w * h / 100) << "a solid picture";
    }
}

} // namespace
