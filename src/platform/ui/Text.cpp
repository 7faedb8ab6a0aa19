/*
 * Draws a string as lines of glyphs inside a widget's rect. Draw takes the colour and pixel size
 * from the node, has BreakLines split the content into byte ranges, then places those ranges by
 * the alignment and adds them to the ImGui draw list. The ranges point into the content string, so
 * it must stay unchanged until the last line is drawn.
 */
#include "platform/ui/Text.hpp"

#include "platform/ui/UiDraw.hpp"
#include "platform/ui/UiLayout.hpp"

#include <imgui_internal.h>

#include <cfloat>
#include <string_view>

namespace platform {

namespace {

// Null without an ImGui context; before ImGui has a current font, the atlas's first font stands
// in.
ImFont* UiFont() {
    if (!ImGui::GetCurrentContext()) return nullptr;
    if (ImFont* f = ImGui::GetFont()) return f;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    return atlas && !atlas->Fonts.empty() ? atlas->Fonts[0] : nullptr;
}

struct Line {
    const char* Begin;
    const char* End;
};

// Breaks the text at newlines and, when wrapping, where the next word would overrun.
std::vector<Line> BreakLines(ImFont& font, float size, const std::string& text, float width, bool wrap) {
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    const float scale = size / font.FontSize;
    // The test is <= so that an empty text or a final newline still yields an empty line: "a\n"
    // gives two lines.
    while (s <= end) {
        const char* paragraphEnd = s;
        while (paragraphEnd < end && *paragraphEnd != '\n')
            ++paragraphEnd;
        const char* p = s;
        do {
            const char* lineEnd = paragraphEnd;
            if (wrap && width > 0.0f) {
                lineEnd = font.CalcWordWrapPositionA(scale, p, paragraphEnd, width);
                if (lineEnd == p && p < paragraphEnd) {
                    // A single glyph wider than the rect still takes a line of its own.
                    unsigned int c = 0;
                    lineEnd = p + ImTextCharFromUtf8(&c, p, paragraphEnd);
                }
            }
            lines.push_back({p, lineEnd});
            p = lineEnd;
            // Blanks at a wrap point are dropped so the next line starts at a word; blanks that
            // open a paragraph stay.
            while (p < paragraphEnd && (*p == ' ' || *p == '\t'))
                ++p;
        } while (p < paragraphEnd);
        if (paragraphEnd >= end) break;
        s = paragraphEnd + 1;
    }
    return lines;
}

} // namespace

void Text::Describe(TypeInfo<Text>& t) {
    t.Field("Text", &Text::Content);
    t.Field("FontSize", &Text::FontSize);
    t.Field("Alignment", &Text::Alignment);
    t.Field("WordWrap", &Text::WordWrap);
    t.Operation("SetText", &Text::SetText);
}

void Text::Draw(UiDrawContext& ctx, const UiNode& node) const {
    const glm::vec4 rgba = DrawColor(node.Alpha);
    if (rgba.a <= 0.0f || Content.empty()) return;
    ImFont* font = UiFont();
    if (!font || font->FontSize <= 0.0f) return;
    const float size = FontSize * node.PixelScale();
    if (size < 1.0f) return;
    const RectF box = node.ScreenBounds();
    const std::vector<Line> lines = BreakLines(*font, size, Content, box.Size().x, WordWrap);
    const int anchor = static_cast<int>(Alignment);
    // Anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2, row 1.
    const int column = anchor % 3, row = anchor / 3;
    const float height = size * static_cast<float>(lines.size());
    float y = box.Min.y;
    if (row == 1)
        y = box.Center().y - height * 0.5f;
    else if (row == 2)
        y = box.Max.y - height;
    const ImU32 color = ToImColor(rgba);
    for (const Line& line : lines) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.Begin, line.End).x;
        float x = box.Min.x;
        if (column == 1)
            x = box.Center().x - w * 0.5f;
        else if (column == 2)
            x = box.Max.x - w;
        // An empty line draws nothing but still moves y down by one line.
        if (line.End > line.Begin) ctx.List->AddText(font, size, ImVec2(x, y), color, line.Begin, line.End);
        y += size;
    }
}

} // namespace platform
