/*
 * Checks how a path of points becomes a flat, textured ribbon of triangles, and how a line
 * component hands its points over. Build runs BuildLineStrip into fresh vertex and index lists,
 * and the LineStrip tests read widths, colours, texture coordinates and indices back out of them.
 * They rely on one layout: kept point p owns vertices 2p and 2p + 1, one on either side of the
 * path. The LineRenderer test builds no strip and looks at WorldPoints alone.
 */
#include "support/TestWorld.hpp"

#include "platform/render/LineRenderer.hpp"
#include "platform/render/LineStrip.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Points keeps the count BuildLineStrip returns, which can be lower than the number of points
// passed in, because repeats are dropped.
struct Strip {
    std::vector<StreamVertex> V;
    std::vector<std::uint32_t> I;
    std::size_t Points = 0;
};

// The defaults put the eye 10 above the origin and the axis on +Z, so a test about widths or
// colours need not care about facing.
Strip Build(const std::vector<glm::vec3>& points, const LineStyle& style, glm::vec3 eye = {0, 10, 0},
            glm::vec3 axis = {0, 0, 1}) {
    Strip s;
    s.Points = BuildLineStrip(points, style, eye, axis, s.V, s.I);
    return s;
}

// Counts in kept points, not input points: after a skipped repeat the numbers shift down by one.
float WidthAt(const Strip& s, std::size_t point) {
    return glm::distance(s.V[2 * point].Position, s.V[2 * point + 1].Position);
}

} // namespace

TEST(LineStrip, TwoVerticesPerPointWithWidthsAndColoursAlongTheLine) {
    LineStyle style;
    style.StartWidth = 0.4f;
    style.EndWidth = 0.2f;
    style.StartColor = {1, 0, 0, 1};
    style.EndColor = {0, 0, 1, 0};
    // 0 -> 1 -> 3 along X: the middle point is a third of the way.
    const Strip s = Build({{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, style);
    ASSERT_EQ(s.Points, 3u);
    EXPECT_EQ(s.V.size(), 6u);
    EXPECT_EQ(s.I.size(), 12u); // two triangles per segment
    EXPECT_NEAR(WidthAt(s, 0), 0.4f, 1e-5f);
    // The width follows distance, not point number: 1 of 3 units gives 0.4 - 0.2 / 3 = 0.333,
    // where counting points would give 0.3.
    EXPECT_NEAR(WidthAt(s, 1), 0.4f - 0.2f / 3.0f, 1e-5f);
    EXPECT_NEAR(WidthAt(s, 2), 0.2f, 1e-5f);
    EXPECT_EQ(s.V.front().Color, style.StartColor);
    EXPECT_EQ(s.V.back().Color, style.EndColor);
    for (std::size_t p = 0; p < 3; ++p) {
        // Centred on the path.
        const glm::vec3 mid = (s.V[2 * p].Position + s.V[2 * p + 1].Position) * 0.5f;
        EXPECT_NEAR(mid.y, 0.0f, 1e-6f);
        EXPECT_NEAR(mid.z, 0.0f, 1e-6f);
    }
    for (std::uint32_t i : s.I)
        EXPECT_LT(i, s.V.size());
}

TEST(LineStrip, FacesTheViewOrLiesAcrossTheTransformZ) {
    LineStyle style;
    style.StartWidth = style.EndWidth = 1.0f;
    // Seen from above, a line along X spreads across Z.
    const Strip view = Build({{0, 0, 0}, {2, 0, 0}}, style, {1, 10, 0});
    // The absolute value leaves open which of the two vertices lies on which side.
    EXPECT_NEAR(std::abs(view.V[1].Position.z - view.V[0].Position.z), 1.0f, 1e-5f);
    // Aligned to a Z axis of +Y, the same line spreads across Z too, wherever the camera is.
    style.Alignment = LineAlignment::TransformZ;
    // From this eye, at z -10, a ribbon facing the view would spread along Y. A spread in Z with
    // no difference in Y shows that the axis decides.
    const Strip flat = Build({{0, 0, 0}, {2, 0, 0}}, style, {1, 0, -10}, {0, 1, 0});
    EXPECT_NEAR(std::abs(flat.V[1].Position.z - flat.V[0].Position.z), 1.0f, 1e-5f);
    EXPECT_NEAR(flat.V[1].Position.y - flat.V[0].Position.y, 0.0f, 1e-5f);
}

TEST(LineStrip, StretchSpansTheTextureOnceAndTileCountsMetres) {
    LineStyle style;
    const std::vector<glm::vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}};
    const Strip stretch = Build(path, style);
    EXPECT_FLOAT_EQ(stretch.V[0].Uv.x, 0.0f);
    // The path is 2 + 3 = 5 long, so its corner sits at 2 / 5 = 0.4 of the texture.
    EXPECT_NEAR(stretch.V[2].Uv.x, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(stretch.V[4].Uv.x, 1.0f);
    style.TextureMode = LineTextureMode::Tile;
    const Strip tile = Build(path, style);
    // Tiling uses the distance itself: 2 at the corner and 5 at the end.
    EXPECT_NEAR(tile.V[2].Uv.x, 2.0f, 1e-5f);
    EXPECT_NEAR(tile.V[4].Uv.x, 5.0f, 1e-5f);
    EXPECT_EQ(tile.V[0].Uv.y, 0.0f);
    EXPECT_EQ(tile.V[1].Uv.y, 1.0f);
}

TEST(LineStrip, RepeatedPointsAreSkippedAndTooFewGiveNothing) {
    LineStyle style;
    // One point, or two equal ones, leaves no segment to draw, so the lists stay empty.
    EXPECT_EQ(Build({{1, 1, 1}}, style).V.size(), 0u);
    EXPECT_EQ(Build({{1, 1, 1}, {1, 1, 1}}, style).I.size(), 0u);
    const Strip s = Build({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, style);
    EXPECT_EQ(s.Points, 2u);
    EXPECT_EQ(s.V.size(), 4u);
    // A repeated point has no direction, and normalising a zero vector gives NaN, which would
    // spread into the positions.
    for (const StreamVertex& v : s.V)
        EXPECT_FALSE(std::isnan(v.Position.x));
}

TEST(LineRenderer, LocalPointsFollowTheTransform) {
    testing_support::TestWorld w;
    auto& go = w.Create("Line");
    go.transform().SetPosition({10, 0, 0});
    auto& line = go.AddComponent<LineRenderer>();
    line.SetPositions({{0, 0, 0}, {0, 1, 0}});
    // Points count as world space until UseWorldSpace is turned off, so the object's x of 10 does
    // not show here.
    EXPECT_EQ(line.WorldPoints()[1], glm::vec3(0, 1, 0));
    line.UseWorldSpace = false;
    EXPECT_EQ(line.WorldPoints()[1], glm::vec3(10, 1, 0));
    line.SetPosition(1, {0, 2, 0});
    line.SetPosition(5, {9, 9, 9}); // out of range: ignored
    EXPECT_EQ(line.WorldPoints()[1], glm::vec3(10, 2, 0));
    EXPECT_EQ(line.PositionCount(), 2);
}

TEST(LineStrip, AGradientWithSeveralKeysColoursThePointsAndTheMaterialTintsThem) {
    Gradient g;
    // Given out of order: red at the start, green in the middle, blue at the end; the alpha
    // holds at 1 up to a quarter and falls to 0.2 at the end.
    g.ColorKeys = {{{0, 0, 1}, 1.0f}, {{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.5f}};
    // At 0.5 the alpha is a third of the way from 0.25 to 1, so it is 1 - 0.8 / 3 = 0.733.
    g.AlphaKeys = {{1.0f, 0.25f}, {0.2f, 1.0f}};
    const struct {
        float At;
        glm::vec4 Want;
    } samples[] = {
        {-1.0f, {1, 0, 0, 1}},       {0.0f, {1, 0, 0, 1}},
        {0.25f, {0.5f, 0.5f, 0, 1}}, {0.5f, {0, 1, 0, 1.0f - 0.8f / 3.0f}},
        {1.0f, {0, 0, 1, 0.2f}},     {2.0f, {0, 0, 1, 0.2f}},
    };
    // The samples at -1 and 2 lie outside the keys and must hold the end values rather than
    // extrapolate.
    for (const auto& s : samples) {
        const glm::vec4 got = g.Evaluate(s.At);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(got[c], s.Want[c], 1e-5f) << "at " << s.At << " channel " << c;
    }
    EXPECT_FLOAT_EQ(g.MinimumAlpha(), 0.2f);
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), glm::vec4(1.0f)) << "an empty gradient is opaque white";

    LineStyle style;
    // Grey ends that appear nowhere in the gradient: if they leaked into the strip, the colour
    // checks below would fail.
    style.StartColor = style.EndColor = {0.3f, 0.3f, 0.3f, 1};
    // The style is given the address of g, so g has to outlive the Build call.
    style.ColorGradient = &g;
    style.Tint = {1, 1, 1, 0.5f};
    // Points at 0, a half and the whole of the line.
    const Strip s = Build({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, style);
    ASSERT_EQ(s.Points, 3u);
    EXPECT_EQ(s.V[0].Color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(s.V[1].Color, s.V[0].Color) << "both sides of a point share its colour";
    EXPECT_NEAR(s.V[2].Color.g, 1.0f, 1e-5f);
    EXPECT_NEAR(s.V[2].Color.a, 0.5f * (1.0f - 0.8f / 3.0f), 1e-5f);
    EXPECT_NEAR(s.V[4].Color.b, 1.0f, 1e-5f);
    // The tint multiplies the gradient: 0.2 * 0.5 = 0.1 at the end.
    EXPECT_NEAR(s.V[4].Color.a, 0.1f, 1e-5f);
}
