// Drawing into ImGui draw lists, checked on the vertices. ImGui runs here without a
// platform or renderer backend: a context, a built font atlas and a frame are enough.

#include "platform/ui/UiFixture.hpp"

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DebugPanel.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image_write.h>

#include <algorithm>

using namespace platform;
using namespace ui_test;

namespace {

// Holds one ImGui context with an open frame for as long as it lives, so drawing code can run and
// its vertices can be read back. The context goes away with the object, which lets tests see the
// state without ImGui too.
class ImGuiFrame {
  public:
    ImGuiFrame() : ctx(ImGui::CreateContext()) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920, 1080);
        io.DeltaTime = 1.0f / 60.0f;
        // Keeps ImGui from reading or writing its settings file, which would carry state from one
        // run to another.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Fetching the pixels builds the font atlas, which has to exist before NewFrame when no
        // renderer backend does it. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~ImGuiFrame() {
        // Ends the frame without rendering, since nothing is ever shown.
        ImGui::EndFrame();
        ImGui::DestroyContext(ctx);
    }
    // An empty draw list without anti-aliased fringes, so shapes have exactly their corners.
    ImDrawList& List() {
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        // The reset also drops the clip and texture stacks, so both are pushed again before
        // anything is drawn. The same list comes back on each call: a further call empties what an
        // earlier reference shows.
        list->_ResetForNewFrame();
        list->PushClipRectFullScreen();
        list->PushTextureID(ImGui::GetIO().Fonts->TexID);
        list->Flags = ImDrawListFlags_None;
        return *list;
    }

  private:
    ImGuiContext* ctx;
};

// Keeps the order in which the vertices were emitted, which the fill cases depend on.
std::vector<glm::vec2> Positions(const ImDrawList& list) {
    std::vector<glm::vec2> out;
    for (const ImDrawVert& v : list.VtxBuffer)
        out.emplace_back(v.pos.x, v.pos.y);
    return out;
}

RectF Bounds(const ImDrawList& list) {
    // Starts inside out, so the first vertex sets both corners. An empty list gives back this
    // inverted box, so check that something was drawn before trusting the result.
    RectF r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const ImDrawVert& v : list.VtxBuffer) {
        r.Min = glm::min(r.Min, glm::vec2(v.pos.x, v.pos.y));
        r.Max = glm::max(r.Max, glm::vec2(v.pos.x, v.pos.y));
    }
    return r;
}

} // namespace

// The frame is built after the base fixture and destroyed before it, so an ImGui context exists
// for the whole body of a test.
class UiDraw : public UiFixture {
  protected:
    ImGuiFrame frame;
};

TEST_F(UiDraw, CanvasesDrawInSortingOrderWithTheirGroupsAlpha) {
    // The canvases are created in a different order than their sorting numbers, so creation order
    // cannot pass for the right result.
    GameObject& top = MakeCanvas("Top", 2);
    GameObject& bottom = MakeCanvas("Bottom", 0);
    GameObject& gone = MakeCanvas("Gone", 1);
    MakeWidget("Red", top, {}).AddComponent<Image>().Color = {1, 0, 0, 1};
    bottom.AddComponent<CanvasGroup>().Alpha = 0.5f;
    MakeWidget("Green", bottom, {}).AddComponent<Image>().Color = {0, 1, 0, 0.5f};
    gone.AddComponent<CanvasGroup>().Alpha = 0.0f;
    MakeWidget("Blue", gone, {}).AddComponent<Image>().Color = {0, 0, 1, 1};

    ImDrawList& list = frame.List();
    ui.Draw(&list);
    ASSERT_EQ(list.VtxBuffer.Size, 8) << "two quads: the faded canvas draws nothing";
    // Group alpha multiplies image alpha: 0.5 * 0.5 * 255 = 63.75, which rounds to 64.
    EXPECT_EQ(list.VtxBuffer[0].col, IM_COL32(0, 255, 0, 64)) << "the lower canvas first, at 0.5 * 0.5 alpha";
    EXPECT_EQ(list.VtxBuffer[4].col, IM_COL32(255, 0, 0, 255));
    // A default widget is 100 by 100 around the screen centre (960, 540), so its left edge is 910
    // and its bottom 590 with y down.
    EXPECT_EQ(Positions(list)[4], glm::vec2(910, 590)) << "its bottom-left corner";
}

TEST_F(UiDraw, FillMethodsShowOnlyTheFilledPartOfTheImage) {
    GameObject& canvas = MakeCanvas("Canvas");
    auto& image = MakeWidget("Bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                      .AddComponent<Image>();
    // The bar covers x 860 to 1060 and y 490 to 590. Origin 1 fills from the right or the top, so
    // a quarter starts at 1060 - 50 = 1010. Radial fills are fans that add each rect corner the
    // sweep passes: a quarter turn from the top goes through (1060, 490) on its way to (1060,
    // 540).
    const struct {
        FillMethod Method;
        float Amount;
        int Origin;
        bool Clockwise;
        std::vector<glm::vec2> Vertices; // pixels; fans start with their centre
        const char* Name;
    } cases[] = {
        {FillMethod::Horizontal,
         0.5f,
         0,
         true,
         {{860, 590}, {960, 590}, {960, 490}, {860, 490}},
         "left half"},
        {FillMethod::Horizontal,
         0.25f,
         1,
         true,
         {{1010, 590}, {1060, 590}, {1060, 490}, {1010, 490}},
         "right quarter"},
        {FillMethod::Vertical, 0.5f, 1, true, {{860, 540}, {1060, 540}, {1060, 490}, {860, 490}}, "top half"},
        {FillMethod::Radial360,
         0.25f,
         2,
         true,
         {{960, 540}, {960, 490}, {1060, 490}, {1060, 540}},
         "quarter turn clockwise from the top"},
        {FillMethod::Radial360,
         0.5f,
         0,
         false,
         {{960, 540}, {960, 590}, {1060, 590}, {1060, 490}, {960, 490}},
         "half turn anticlockwise from the bottom"},
        {FillMethod::Radial360, 0.0f, 0, true, {}, "empty"},
    };
    for (const auto& c : cases) {
        // All four fields are set each time because the cases share one image, and a leftover
        // origin or direction would change the next shape.
        image.Fill = c.Method;
        image.FillAmount = c.Amount;
        image.FillOrigin = c.Origin;
        image.FillClockwise = c.Clockwise;
        ImDrawList& list = frame.List();
        ui.Draw(&list);
        const std::vector<glm::vec2> got = Positions(list);
        // Stops here on a wrong count, so the loop below cannot index past the expected vertices.
        ASSERT_EQ(got.size(), c.Vertices.size()) << c.Name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.Vertices[i].x, 0.01f) << c.Name << " vertex " << i;
            EXPECT_NEAR(got[i].y, c.Vertices[i].y, 0.01f) << c.Name << " vertex " << i;
        }
    }
}

TEST_F(UiDraw, TextSitsInItsRectByAlignmentAndWrapsToItsWidth) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& box =
        MakeWidget("Box", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 300}});
    auto& text = box.AddComponent<Text>();
    text.Content = "Hello";
    text.FontSize = 26.0f;
    // 600 by 300 around (960, 540), in pixels.
    const RectF rect{{660, 390}, {1260, 690}};
    const struct {
        TextAnchor Alignment;
        glm::vec2 Expected; // where the glyphs' box should sit: its min, centre or max corner
        int Corner;         // 0 min, 1 centre, 2 max
    } cases[] = {
        {TextAnchor::UpperLeft, rect.Min, 0},
        {TextAnchor::MiddleCenter, rect.Center(), 1},
        {TextAnchor::LowerRight, rect.Max, 2},
    };
    for (const auto& c : cases) {
        text.Alignment = c.Alignment;
        ImDrawList& list = frame.List();
        ui.Draw(&list);
        ASSERT_GT(list.VtxBuffer.Size, 0);
        const RectF glyphs = Bounds(list);
        // Compares the corner that the alignment pins to the rect, since the opposite one depends
        // on the font's glyph widths.
        const glm::vec2 at = c.Corner == 0 ? glyphs.Min : c.Corner == 1 ? glyphs.Center() : glyphs.Max;
        // Glyphs sit a few pixels inside their line box.
        EXPECT_NEAR(at.x, c.Expected.x, 6.0f) << static_cast<int>(c.Alignment);
        EXPECT_NEAR(at.y, c.Expected.y, 8.0f) << static_cast<int>(c.Alignment);
    }

    text.Alignment = TextAnchor::UpperLeft;
    text.Content = "a sentence long enough that it cannot fit on one line of this box at all";
    ImDrawList& list = frame.List();
    ui.Draw(&list);
    const RectF glyphs = Bounds(list);
    EXPECT_LE(glyphs.Max.x, rect.Max.x + 1.0f) << "wrapped to the box";
    // One line of glyphs is no taller than about the font size, so more than 39 px proves that a
    // second line exists.
    EXPECT_GT(glyphs.Size().y, 1.5f * text.FontSize) << "over several lines";
}

TEST_F(UiDraw, SpritesBecomeTexturesOnlyThroughTheProviderOncePerName) {
    const std::string folder = w.Content().File("sprites");
    std::filesystem::create_directories(folder);
    // Four RGBA pixels. The last alpha differs from the others, so finding 128 at index 15 later
    // shows that the alpha channel and the byte order survived loading.
    const unsigned char rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    ASSERT_NE(stbi_write_png((folder + "/dot.png").c_str(), 2, 2, 4, rgba, 8), 0);
    GameObject& canvas = MakeCanvas("Canvas");
    MakeWidget("Dot", canvas, {}).AddComponent<Image>().Sprite = "dot";
    MakeWidget("Lost", canvas, {}).AddComponent<Image>().Sprite = "missing";

    ImDrawList& list = frame.List();
    ui.Draw(&list);
    // Had the sprites been looked up, the missing one would have left a warning in the log.
    EXPECT_TRUE(w.Log().Entries().empty()) << "without a provider nothing is even read";

    int created = 0, released = 0;
    SpritePixels seen;
    // No renderer runs, so the handle is never dereferenced and any recognisable value will do.
    ImTextureID const fake = reinterpret_cast<ImTextureID>(0x1234);
    TextureProvider provider;
    // The callbacks capture locals by reference, so the provider must be replaced before this test
    // returns.
    provider.Create = [&](const SpritePixels& p) {
        ++created;
        seen = p;
        return fake;
    };
    provider.Release = [&](ImTextureID id) { released += id == fake; };
    ui.SetTextureProvider(provider);
    ui.Draw(&list);
    // The second draw must find the texture, and the failed lookup, already remembered by name.
    ui.Draw(&list);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(seen.Width, 2);
    ASSERT_EQ(seen.Rgba.size(), 16u);
    EXPECT_EQ(seen.Rgba[15], 128);
    const bool drewTexture = std::any_of(list.CmdBuffer.begin(), list.CmdBuffer.end(),
                                         [&](const ImDrawCmd& cmd) { return cmd.TextureId == fake; });
    EXPECT_TRUE(drewTexture);
    int warnings = 0;
    for (const auto& e : w.Log().Entries())
        warnings += e.Text.find("UI: sprite 'missing'") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "a missing sprite is reported once";

    // Replacing the provider hands its textures back through the old Release. The missing sprite
    // never got one, so the count is 1.
    ui.SetTextureProvider({});
    EXPECT_EQ(released, 1) << "textures are freed when the provider goes";
}

TEST(DebugPanel, DrawsOnlyInsideAnImGuiFrame) {
    // No ImGui context exists yet, and ImGui calls would fail without one. The panel has to check
    // for itself and turn Draw and Button into harmless no-ops.
    EXPECT_FALSE(DebugPanel::Available());
    EXPECT_FALSE(DebugPanel::Button("Skip level"));
    DebugPanel panel;
    int clicks = 0;
    const int id = panel.AddButton("Skip level", [&] { ++clicks; });
    panel.Draw();
    {
        ImGuiFrame frame;
        EXPECT_TRUE(DebugPanel::Available());
        panel.Draw();
        // ImGui registers a window the first time it is begun, so finding it proves that Draw got
        // as far as opening the panel.
        EXPECT_NE(ImGui::FindWindowByName("Debug"), nullptr);
        EXPECT_FALSE(DebugPanel::Button("Not pressed"));
    }
    EXPECT_EQ(clicks, 0);
    // The context is already destroyed here: the button list belongs to the panel and can be
    // changed outside a frame.
    panel.RemoveButton(id);
    EXPECT_EQ(panel.ButtonCount(), 0u);
}
