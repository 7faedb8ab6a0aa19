/*
 * Turns colours and shapes into ImGui draw list calls. Quads go through ImGui's own quad
 * functions, while fans are written vertex by vertex into space reserved in the list.
 */
#include "platform/ui/UiDraw.hpp"

#include <imgui_internal.h>

namespace platform {

ImU32 ToImColor(const glm::vec4& c) {
    // Channels outside 0 to 1 are clamped before being packed into bytes.
    const glm::vec4 v = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(v.r, v.g, v.b, v.a));
}

void DrawUiQuad(ImDrawList& list, ImTextureID texture, const std::array<glm::vec2, 4>& p,
                const std::array<glm::vec2, 4>& uv, ImU32 color) {
    if (texture)
        list.AddImageQuad(texture, ToImVec(p[0]), ToImVec(p[1]), ToImVec(p[2]), ToImVec(p[3]), ToImVec(uv[0]),
                          ToImVec(uv[1]), ToImVec(uv[2]), ToImVec(uv[3]), color);
    else
        list.AddQuadFilled(ToImVec(p[0]), ToImVec(p[1]), ToImVec(p[2]), ToImVec(p[3]), color);
}

void DrawUiFan(ImDrawList& list, ImTextureID texture, const glm::vec2& center, const glm::vec2& centerUv,
               const std::vector<glm::vec2>& rim, const std::vector<glm::vec2>& rimUvs, ImU32 color) {
    // The fan is not closed automatically: a full disc needs its first rim point repeated at the
    // end.
    if (rim.size() < 2 || rimUvs.size() != rim.size()) return;
    // Untextured fans sample the font atlas's white pixel, as ImGui's own shapes do.
    const bool textured = texture != nullptr;
    const ImVec2 white = list._Data->TexUvWhitePixel;
    if (textured) list.PushTextureID(texture);
    const int triangles = static_cast<int>(rim.size()) - 1;
    // The counts must match the writes below exactly: 4 rim points make 3 triangles, so 9 indices
    // and 5 vertices.
    list.PrimReserve(triangles * 3, static_cast<int>(rim.size()) + 1);
    // Read after reserving: a full 16-bit index range starts a new vertex offset at 0.
    const ImDrawIdx base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(ToImVec(center), textured ? ToImVec(centerUv) : white, color);
    for (std::size_t i = 0; i < rim.size(); ++i)
        list.PrimWriteVtx(ToImVec(rim[i]), textured ? ToImVec(rimUvs[i]) : white, color);
    // The centre is base and the rim starts at base + 1, so triangle 0 uses base, base + 1 and
    // base + 2.
    for (int i = 0; i < triangles; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (textured) list.PopTextureID();
}

} // namespace platform
