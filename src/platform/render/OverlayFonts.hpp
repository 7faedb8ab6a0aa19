#pragma once
// Fonts for overlay drawing. The GL backend bakes DejaVu Sans at a few sizes when it makes
// the ImGui context; overlay code picks the nearest with OverlayFont and draws at any size.

struct ImFont;

namespace platform {

// Pixel sizes baked into the font atlas; the first is ImGui's default font.
inline constexpr float OverlayFontSizes[] = {18.0f, 12.0f, 14.0f, 24.0f, 32.0f, 48.0f, 64.0f};
inline constexpr const char* OverlayFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The smallest baked font at least `pixels` tall (else the largest); null without an ImGui
// context (headless).
ImFont* OverlayFont(float pixels);

// Adds the overlay fonts to the current ImGui context's atlas. False (with a warning, and
// ImGui's own font in their place) when the font file cannot be read.
bool LoadOverlayFonts();

} // namespace platform
