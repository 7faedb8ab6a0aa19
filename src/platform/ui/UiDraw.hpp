#pragma once
// Drawing helpers shared by the graphics: colour conversion and textured or plain shapes
// issued straight into an ImGui draw list. Only windowed runs reach these.

#include <imgui.h>

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace platform {

class SpriteCache;

struct UiDrawContext {
    ImDrawList* List = nullptr;
    SpriteCache* Sprites = nullptr; // may be null: images draw as plain colour
};

ImU32 ToImColor(const glm::vec4& rgba);
inline ImVec2 ToImVec(const glm::vec2& v) {
    return ImVec2(v.x, v.y);
}

// A quad with corners in pixels and their texture coordinates; plain colour when `texture`
// is null.
void DrawUiQuad(ImDrawList& list, ImTextureID texture, const std::array<glm::vec2, 4>& corners,
                const std::array<glm::vec2, 4>& uvs, ImU32 color);
// A triangle fan around `center` through `rim` (in order), in pixels, with texture coordinates.
void DrawUiFan(ImDrawList& list, ImTextureID texture, const glm::vec2& center, const glm::vec2& centerUv,
               const std::vector<glm::vec2>& rim, const std::vector<glm::vec2>& rimUvs, ImU32 color);

} // namespace platform
