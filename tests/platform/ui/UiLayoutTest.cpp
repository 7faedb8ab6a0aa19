/*
 * Checks the arithmetic that turns anchors, pivot, position, size and canvas scale into pixel
 * rectangles, and how scale, rotation and group alpha pass down a widget tree. The table cases
 * build a new world for each screen size, while the tree tests share the 1920x1080 fixture, where
 * one canvas unit is one pixel. Widget positions count upward from the bottom, but the expected
 * rectangles count downward from the top, so y has to be flipped when reading them. Rectangles are
 * asked for straight after a change, without stepping a frame.
 */
#include "platform/ui/UiFixture.hpp"

#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

#include <cctype>
#include <cmath>

using namespace platform;
using namespace ui_test;

namespace {

// The tolerance absorbs rounding in the expected values that are thirds of a pixel. The checks are
// not fatal, so one bad rectangle reports each wrong edge, labelled with `what`.
void ExpectRect(const RectF& r, glm::vec2 min, glm::vec2 max, const std::string& what) {
    EXPECT_NEAR(r.Min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.Min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.Max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.Max.y, max.y, 0.01f) << what;
}

struct LayoutCase {
    const char* Name;
    Place Placement;
    // Pixel rect (top-left origin) on a 1920x1080 screen, and on 1280x720 (scale 2/3).
    glm::vec2 Min1080, Max1080;
    glm::vec2 Min720, Max720;
};

class UiLayoutCases : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UiLayoutCases, AnchorsPivotAndSizeGiveTheSameShapeAtEveryScreenSize) {
    const LayoutCase& c = GetParam();
    for (const bool small : {false, true}) {
        // Set before the world exists and declared before it, so the size holds until the world is
        // gone; the destructor then restores the default at the end of each pass.
        ScreenSize size(small ? 1280 : 1920, small ? 720 : 1080);
        testing_support::TestWorld w;
        GameObject& canvas = w.Create("Canvas");
        // The reference stays the same in both passes. 1280/1920 and 720/1080 are both 2/3, so the
        // result does not depend on how width and height are blended.
        canvas.AddComponent<Canvas>().ReferenceResolution = {1920.0f, 1080.0f};
        GameObject& go = w.Create("W", &canvas.transform());
        auto& r = go.AddComponent<UiRect>();
        r.AnchorMin = c.Placement.AnchorMin;
        r.AnchorMax = c.Placement.AnchorMax;
        r.Pivot = c.Placement.Pivot;
        r.AnchoredPosition = c.Placement.Position;
        r.SizeDelta = c.Placement.Size;
        const RectF got = w.Engine().System<UiSystem>().ScreenRectOf(go);
        if (small)
            ExpectRect(got, c.Min720, c.Max720, std::string(c.Name) + " at 1280x720");
        else
            ExpectRect(got, c.Min1080, c.Max1080, std::string(c.Name) + " at 1920x1080");
    }
}

// Worked at 1920x1080: "bottom-left" spans 50 to 150 above the bottom edge, which is y 1080 - 150
// = 930 to 1030. "top-right" has its right edge at 1920 - 40 = 1880 and its left at 1880 - 260 =
// 1620. "stretched" adds its size to the anchor box, 1920 - 40 = 1880 wide, leaving 20 on each
// side.
INSTANTIATE_TEST_SUITE_P(
    UiLayout, UiLayoutCases,
    ::testing::Values(LayoutCase{"centred",
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
                                 {860, 490},
                                 {1060, 590},
                                 {1280.f / 2 - 200.f / 3, 360 - 100.f / 3},
                                 {640 + 200.f / 3, 360 + 100.f / 3}},
                      // Bottom-left corner, pivot at the widget's own bottom-left, moved right and up.
                      LayoutCase{"bottom-left",
                                 {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}},
                                 {100, 930},
                                 {300, 1030},
                                 {100.f * 2 / 3, 720 - 150.f * 2 / 3},
                                 {200, 720 - 50.f * 2 / 3}},
                      // Top-right corner with the pivot there too: negative positions move it in.
                      LayoutCase{"top-right",
                                 {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {260, 90}},
                                 {1620, 40},
                                 {1880, 130},
                                 {1280 - 300.f * 2 / 3, 40.f * 2 / 3},
                                 {1280 - 40.f * 2 / 3, 130.f * 2 / 3}},
                      // Stretched with the parent, inset by 20 on every side.
                      LayoutCase{"stretched",
                                 {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                                 {20, 20},
                                 {1900, 1060},
                                 {20.f * 2 / 3, 20.f * 2 / 3},
                                 {1280 - 20.f * 2 / 3, 720 - 20.f * 2 / 3}},
                      // Right half, full height: the anchor box alone sets the size.
                      LayoutCase{"right half",
                                 {{0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                 {960, 0},
                                 {1920, 1080},
                                 {640, 0},
                                 {1280, 720}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs the names to be
        // unique, so "right half" becomes "right_half". Two names that differ only in punctuation
        // would clash.
        std::string n = info.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace

// Match 0 follows the width and 1 the height. At 2560x1080 the ratios are 4/3 and 1, so halfway on
// a log scale gives sqrt(4/3), about 1.155; a plain average would give 1.167 and fail the
// tolerance.
TEST(UiLayout, CanvasScaleBlendsWidthAndHeightOnALogScale) {
    Canvas c;
    c.ReferenceResolution = {1920, 1080};
    struct Case {
        glm::vec2 Screen;
        float Match;
        float Scale;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{1280, 720}, 0.0f, 2.0f / 3.0f},
        {{1280, 720}, 1.0f, 2.0f / 3.0f}, {{2560, 1080}, 0.0f, 2560.0f / 1920.0f},
        {{2560, 1080}, 1.0f, 1.0f},       {{2560, 1080}, 0.5f, std::sqrt(2560.0f / 1920.0f)},
    };
    for (const Case& k : cases) {
        c.MatchWidthOrHeight = k.Match;
        EXPECT_NEAR(c.ScaleFor(k.Screen), k.Scale, 1e-4f)
            << k.Screen.x << "x" << k.Screen.y << " match " << k.Match;
    }
    // With screen scaling off the fixed factor comes back as it is, although 640x480 would
    // otherwise scale to less than 1.
    c.ScaleWithScreenSize = false;
    c.ScaleFactor = 2.0f;
    EXPECT_EQ(c.ScaleFor({640, 480}), 2.0f);
}

class UiLayoutTree : public UiFixture {};

TEST_F(UiLayoutTree, ChildrenLayOutInTheirParentAndTurnAndScaleAboutTheirPivot) {
    GameObject& canvas = MakeCanvas("Canvas");
    // Spans x 100-500 and, counted from the top, y 780-980. The corner widget below takes the half
    // nearest the right and top: x 300-500, y 780-880.
    GameObject& panel = MakeWidget("Panel", canvas, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200}});
    // Top-right quarter of the panel.
    GameObject& corner = MakeWidget("Corner", panel, {{0.5f, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ExpectRect(ui.ScreenRectOf(corner), {300, 780}, {500, 880}, "quarter of the panel");

    // A quarter turn about the centre swaps the box's width and height on screen.
    GameObject& bar =
        MakeWidget("Bar", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40}});
    bar.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(ui.ScreenRectOf(bar), {940, 440}, {980, 640}, "turned bar");

    // Scale 2 about a bottom-left pivot grows up and to the right; children follow.
    panel.transform().SetLocalScale({2, 2, 1});
    // The pivot stays at pixel (100, 980) while 400x200 becomes 800x400, so the top rises to 580.
    ExpectRect(ui.ScreenRectOf(panel), {100, 580}, {900, 980}, "scaled panel");
    ExpectRect(ui.ScreenRectOf(corner), {500, 580}, {900, 780}, "child of the scaled panel");

    // An object without a UiRect takes its parent's rectangle; inactive ones are not laid out.
    GameObject& plain = w.Create("Plain", &panel.transform());
    ExpectRect(ui.ScreenRectOf(plain), {100, 580}, {900, 980}, "plain child");
    plain.SetActive(false);
    EXPECT_TRUE(ui.ScreenRectOf(plain).Empty());
}

TEST_F(UiLayoutTree, GroupAlphaMultipliesDownTheTreeAndADisabledGroupCountsForNothing) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& outer = MakeWidget("Outer", canvas, {});
    GameObject& inner = MakeWidget("Inner", outer, {});
    GameObject& leaf = MakeWidget("Leaf", inner, {});
    outer.AddComponent<CanvasGroup>().Alpha = 0.5f;
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    innerGroup.Alpha = 0.4f;
    // Fetches the layout anew on each call, because an index or node kept from before a change may
    // no longer fit. The object must be laid out, as the index is used unchecked.
    auto alphaOf = [&](GameObject& go) {
        const UiLayout& l = ui.Layout();
        return l.Nodes()[static_cast<std::size_t>(l.Find(go))].Alpha;
    };
    EXPECT_FLOAT_EQ(alphaOf(outer), 0.5f);
    EXPECT_FLOAT_EQ(alphaOf(inner), 0.2f);
    EXPECT_FLOAT_EQ(alphaOf(leaf), 0.2f);
    innerGroup.SetEnabled(false);
    EXPECT_FLOAT_EQ(alphaOf(leaf), 0.5f);

    // The graphic's own alpha and its tint multiply in as well when it is drawn.
    auto& image = leaf.AddComponent<Image>();
    image.Color = {1, 0, 0, 0.5f};
    image.SetTint({1, 1, 1, 0.5f});
    // The inner group is still disabled, so the product is 0.5 from the outer group, 0.5 from the
    // colour and 0.5 from the tint.
    EXPECT_FLOAT_EQ(image.DrawColor(alphaOf(leaf)).a, 0.125f);
}
