/*
 * Fills the ImGui font atlas with one font file at several sizes, then picks among whatever the
 * atlas holds by pixel height.
 */
#include "platform/render/OverlayFonts.hpp"

#include "platform/log/Log.hpp"

#include <imgui.h>

#include <filesystem>

namespace platform {

ImFont* OverlayFont(float pixels) {
    if (!ImGui::GetCurrentContext()) return nullptr;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* best = nullptr;
    ImFont* largest = nullptr;
    for (ImFont* f : atlas->Fonts) {
        if (!largest || f->FontSize > largest->FontSize) largest = f;
        // Asked for 15, this settles on 18 among the baked sizes; asked for 100, nothing qualifies
        // and the largest, 64, is returned.
        if (f->FontSize >= pixels && (!best || f->FontSize < best->FontSize)) best = f;
    }
    return best ? best : largest;
}

// Needs a current ImGui context, since the atlas is reached through its IO.
bool LoadOverlayFonts() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(OverlayFontPath, ec)) {
        LogWarning(std::string("RENDER: no font at ") + OverlayFontPath + "; overlays use ImGui's own font");
        atlas->AddFontDefault();
        return false;
    }
    // Latin-1 covers the game's texts; the atlas stays small.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2026, 0};
    for (float size : OverlayFontSizes) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        // A failure part way keeps the sizes already added and appends ImGui's own font.
        if (!atlas->AddFontFromFileTTF(OverlayFontPath, size, &config, ranges)) {
            LogWarning(std::string("RENDER: cannot load ") + OverlayFontPath);
            atlas->AddFontDefault();
            return false;
        }
    }
    return true;
}

} // namespace platform
