/*
 * Covers the drawing of jointed figures and of sprites without a graphics device, by reading the
 * vertices, textures and draw lists handed to the backend. Shape meshes are checked for size,
 * normals and winding, and the palette for giving each colour its own texel. Whole figures are
 * then submitted to a scene view and a shadow view, and the mesh pointers show what was baked
 * again and what was reused. The last test measures how tall a sprite is drawn at several
 * distances.
 */
#include "support/TestWorld.hpp"

#include "platform/animation/FigureFace.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/render/FigureMesh.hpp"
#include "platform/render/FigureRenderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/ViewBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <set>

using namespace platform;

namespace {

struct ShapeCase {
    const char* Name;
    BoneShape Shape;
    glm::vec3 HalfExtents; // of the unrotated shape
};

// Every kind, small and large, one of them turned: meshes the backend can light and cull.
TEST(FigureMesh, ShapesAreClosedOutwardFacingSurfacesOfTheirSize) {
    const glm::quat turned = glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 1, 0)));
    // Size is read differently by kind: box 0.3 wide has half extent 0.15, whereas the sphere's
    // values are radii. A capsule's x is its radius and y its full length, so 0.05 by 0.4 gives
    // half extents 0.05 and 0.2. In the short one, 0.04 is less than the two caps' 0.1, and what
    // remains is a sphere of radius 0.05.
    const ShapeCase cases[] = {
        {"box", {BoneShapeKind::Box, {0.3f, 0.1f, 0.2f}, {0.1f, 0, 0}}, {0.15f, 0.05f, 0.1f}},
        {"rounded box", {BoneShapeKind::RoundedBox, {0.2f, 0.4f, 0.1f}, {0, 0.2f, 0}}, {0.1f, 0.2f, 0.05f}},
        {"tiny rounded box", {BoneShapeKind::RoundedBox, {0.02f, 0.005f, 0.006f}}, {0.01f, 0.0025f, 0.003f}},
        {"ellipsoid", {BoneShapeKind::Sphere, {0.1f, 0.12f, 0.08f}, {0, 0, 0.3f}}, {0.1f, 0.12f, 0.08f}},
        {"tiny sphere", {BoneShapeKind::Sphere, glm::vec3(0.003f)}, glm::vec3(0.003f)},
        {"capsule", {BoneShapeKind::Capsule, {0.05f, 0.4f, 0.05f}}, {0.05f, 0.2f, 0.05f}},
        {"capsule shorter than wide", {BoneShapeKind::Capsule, {0.05f, 0.04f, 0.05f}}, glm::vec3(0.05f)},
        {"turned capsule",
         {BoneShapeKind::Capsule, {0.02f, 0.3f, 0.02f}, {0, 0, 0}, turned},
         {0.02f, 0.15f, 0.02f}},
    };
    for (const ShapeCase& c : cases) {
        std::vector<Vertex> v;
        std::vector<std::uint32_t> idx;
        FigureMesh::AppendShape(c.Shape, {0.25f, 0.75f}, v, idx);
        ASSERT_FALSE(idx.empty()) << c.Name;
        ASSERT_EQ(idx.size() % 3, 0u) << c.Name;
        // Started inside out, so the first vertex sets both bounds.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const Vertex& x : v) {
            EXPECT_NEAR(glm::length(x.Normal), 1.0f, 1e-4f) << c.Name;
            EXPECT_EQ(x.Uv, glm::vec2(0.25f, 0.75f)) << c.Name;
            // Undoes the shape's own offset and rotation, so that the turned capsule is measured
            // along its own axes and can be compared with unrotated half extents.
            const glm::vec3 local = glm::inverse(c.Shape.Rotation) * (x.Position - c.Shape.Center);
            lo = glm::min(lo, local);
            hi = glm::max(hi, local);
            // Convex about its centre: every normal points away from it.
            EXPECT_GE(glm::dot(x.Normal, x.Position - c.Shape.Center), -1e-6f) << c.Name;
        }
        for (int k = 0; k < 3; ++k) {
            // Faceted round surfaces may fall slightly short of the true size, hence 2 percent;
            // the constant keeps tiny shapes from failing on rounding. For a half extent of 0.0025
            // the tolerance is 0.00006.
            EXPECT_NEAR(hi[k], c.HalfExtents[k], 0.02f * c.HalfExtents[k] + 1e-5f) << c.Name << " axis " << k;
            EXPECT_NEAR(lo[k], -c.HalfExtents[k], 0.02f * c.HalfExtents[k] + 1e-5f)
                << c.Name << " axis " << k;
        }
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]].Position, b = v[idx[t + 1]].Position, d = v[idx[t + 2]].Position;
            const glm::vec3 face = glm::cross(b - a, d - a);
            // The cross product's length is twice the triangle's area, so zero means collapsed
            // corners, and such a triangle would have no direction for the winding check below.
            ASSERT_GT(glm::length(face), 0.0f) << c.Name << ": a degenerate triangle";
            // A front face winds so that this cross product points out of the surface.
            EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f - c.Shape.Center), 0.0f)
                << c.Name << " triangle " << t / 3;
        }
    }
}

TEST(FigureMesh, ColoursShareOnePaletteTexelEachAndTheTextureShowsThem) {
    FigurePalette palette;
    const glm::vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    const glm::vec2 r = palette.Uv(red), b = palette.Uv(blue);
    EXPECT_EQ(palette.Uv(red), r) << "a colour is added once";
    EXPECT_NE(r, b);
    EXPECT_EQ(palette.Count(), 2u);
    const auto picture = palette.Picture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Width(), FigurePalette::Side);
    ASSERT_EQ(picture->Height(), FigurePalette::Side);
    // Turns a texture coordinate back into the pixel it selects: scaled by the side and truncated
    // to column and row, then read as four bytes from row-major storage.
    auto texel = [&](glm::vec2 uv) {
        const int x = static_cast<int>(uv.x * FigurePalette::Side),
                  y = static_cast<int>(uv.y * FigurePalette::Side);
        const auto* p = &picture->Pixels()[(static_cast<std::size_t>(y) * FigurePalette::Side + x) * 4];
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(texel(r), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(texel(b), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(palette.Picture(), picture) << "no new texture while no colour is added";
    palette.Uv({0, 1, 0, 1});
    EXPECT_NE(palette.Picture(), picture) << "a new colour makes a new texture for the backend to upload";
    // Asks for far more colours than there are texels. Uv must keep accepting calls once the
    // palette is full, while the count stops at Side * Side.
    for (int i = 0; i < 400; ++i)
        palette.Uv({i / 400.0f, 0.5f, 0.25f, 1});
    EXPECT_EQ(palette.Count(), static_cast<std::size_t>(FigurePalette::Side * FigurePalette::Side))
        << "it stays full";
}

// What one figure submitted: the number of opaque draws in the scene pass, the number of shadow
// casters, and the distinct meshes of the scene pass. Comparing the mesh sets of two draws shows
// whether anything was baked anew.
struct Drawn {
    std::size_t Scene = 0, Casters = 0;
    std::set<const Mesh*> Meshes;
};

// Submits the renderer twice, since the builder given a separate list collects shadow casters
// there, while the other fills the view's opaque list.
Drawn Draw(const FigureRenderer& r) {
    CameraView view;
    view.Position = {0, 1, -5};
    // A box reaching 50 units each way from the origin, so culling cannot remove a bone and
    // distort the counts.
    const glm::mat4 everything = glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f);
    ViewBuilder scene(view, everything);
    r.Submit(scene);
    std::vector<DrawItem> casters;
    CameraView shadowView;
    ViewBuilder shadows(shadowView, everything, casters);
    r.Submit(shadows);
    Drawn d;
    d.Scene = view.Opaque.size();
    d.Casters = casters.size();
    for (const DrawItem& i : view.Opaque)
        d.Meshes.insert(i.MeshPtr);
    return d;
}

TEST(FigureRenderer, DrawsEachBoneOnceWhateverItsShapesAndFollowsTheFace) {
    testing_support::TestWorld w;
    for (const FigureProportions& proportions :
         {FigureProportions::Adult(), FigureProportions::ChildScale(), FigureProportions::Elder()}) {
        GameObject& root = w.Create("Figure");
        HumanoidFigure::Build(root, proportions);
        auto& r = root.AddComponent<FigureRenderer>();
        std::size_t parts = 0, shapes = 0;
        FigurePart* head = nullptr;
        // Walks the whole hierarchy with an explicit stack, counting bones that carry a part and
        // the shapes on them; these totals are the reference for the draw counts below.
        std::vector<Transform*> open{&root.transform()};
        while (!open.empty()) {
            Transform* t = open.back();
            open.pop_back();
            if (auto* p = t->gameObject().GetComponent<FigurePart>()) {
                ++parts;
                shapes += p->Shapes.size();
                if (t->gameObject().Name() == "Head") head = p;
            }
            for (Transform* c : t->Children())
                open.push_back(c);
        }
        ASSERT_NE(head, nullptr);
        const Drawn neutral = Draw(r);
        EXPECT_EQ(neutral.Scene, parts) << "one draw a bone, for " << shapes << " shapes";
        EXPECT_GT(neutral.Casters, 10u);
        EXPECT_LT(neutral.Casters, shapes) << "face details cast no shadow";

        // Collects meshes absent from the neutral drawing. Of the four expressions, Neutral adds
        // none and the other three add one head each; a body part baked again would push the count
        // above 3.
        std::set<const Mesh*> heads;
        for (FaceExpression e :
             {FaceExpression::Neutral, FaceExpression::Cry, FaceExpression::Joy, FaceExpression::Sleep}) {
            head->Variant = static_cast<int>(e);
            const Drawn d = Draw(r);
            EXPECT_EQ(d.Scene, parts);
            for (const Mesh* m : d.Meshes)
                if (!neutral.Meshes.count(m)) heads.insert(m);
        }
        EXPECT_EQ(heads.size(), 3u) << "each other face is a head mesh of its own";
        head->Variant = 0;
        EXPECT_EQ(Draw(r).Meshes, neutral.Meshes) << "baked once, kept";
        // The list is changed directly, without telling the renderer, so it has to detect the
        // difference itself at the next submit.
        head->Shapes.pop_back();
        EXPECT_NE(Draw(r).Meshes, neutral.Meshes) << "changed shapes bake again";
        // Destroy followed by a step removes this figure before the next proportions are built
        // under the same name; the head and renderer obtained above must not be used after it.
        w.World().Destroy(&root);
        w.Step();
    }
}

// Near the camera a capped sprite shrinks to its share of the screen; far off it keeps its size.
TEST(SpriteRenderer, MaxScreenHeightCapsHowMuchOfTheScreenItCovers) {
    testing_support::TestWorld w;
    auto& sprite = w.Create("Cloud").AddComponent<SpriteRenderer>();
    sprite.Size = {0.55f, 0.45f};
    sprite.Billboard = true;
    sprite.MaxScreenHeight = 0.3f;
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 100.0f);
    // The view is 2 * d * tan(30 degrees) tall at distance d, and the cap allows 0.3 of that. At 2
    // m this is 0.69, more than the sprite's 0.45, so its size stays; at 1 m it is 0.35 and at 0.2
    // m 0.07, so the cap applies. The change falls near 1.3 m.
    const struct {
        float Distance;
        float Height; // metres, as drawn
    } cases[] = {{10.0f, 0.45f},
                 {2.0f, 0.45f},
                 {1.0f, 0.3f * 2.0f * std::tan(glm::radians(30.0f))},
                 {0.2f, 0.3f * 0.4f * std::tan(glm::radians(30.0f))}};
    for (const auto& c : cases) {
        // A fresh view for each distance, so that the stream holds just this sprite's four
        // corners.
        CameraView view;
        view.Position = {0, 0, -c.Distance};
        view.Projection = projection;
        view.View = glm::lookAt(view.Position, glm::vec3(0), glm::vec3(0, 1, 0));
        ViewBuilder b(view, projection * view.View);
        sprite.Submit(b);
        ASSERT_EQ(view.StreamVertices.size(), 4u) << c.Distance;
        // Corners 1 and 2 are the ends of one upright edge, so their difference in y is the drawn
        // height.
        const float height = view.StreamVertices[2].Position.y - view.StreamVertices[1].Position.y;
        EXPECT_NEAR(height, c.Height, 1e-3f) << "at " << c.Distance << " m";
    }
}

} // namespace
