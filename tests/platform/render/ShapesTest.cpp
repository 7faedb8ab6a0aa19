/*
 * Builds meshes from shape descriptions and checks them against geometry worked out by hand. Small
 * helpers fill in the descriptions, Cases() pairs them with expected counts, bounds and volumes,
 * and one parameterized test runs the same checks on each row. Separate tests cover shading at
 * corners, colour and occlusion in groups, sharing of equal meshes, and shapes loaded from scene
 * text. The geometry checks build on one another: indices are proved usable before faces are read,
 * and the signed volume means something only for a closed mesh.
 */
#include "support/TestWorld.hpp"

#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Shapes.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>
#include <tuple>

using namespace platform;
using namespace testing_support;

namespace {

// Size holds full extents, not half extents: a width of 1 spans -0.5 to 0.5. With the default
// bevel of 0 each face has its own four corners, giving 24 vertices.
MeshShape Box(glm::vec3 size, float bevel = 0.0f, int segments = 0) {
    MeshShape s;
    s.Kind = ShapeKind::RoundedBox;
    s.Size = size;
    s.Bevel = bevel;
    s.Segments = segments;
    return s;
}

// Goes through Box because both kinds read Size, Bevel and Segments. X and Z are the diameters and
// Y the height, so unequal X and Z give an oval.
MeshShape Cylinder(glm::vec3 size, float bevel, int segments) {
    MeshShape s = Box(size, bevel, segments);
    s.Kind = ShapeKind::RoundedCylinder;
    return s;
}

// Profile points are (radius, height) pairs turned about the Y axis; a radius of 0 lies on the
// axis.
MeshShape Lathe(std::vector<glm::vec2> profile, int segments) {
    MeshShape s;
    s.Kind = ShapeKind::Lathe;
    s.Profile = std::move(profile);
    s.Segments = segments;
    return s;
}

// The outline lies in the XY plane and the depth is centred on z 0, so a depth of 0.2 runs from
// -0.1 to 0.1.
MeshShape Extrusion(std::vector<glm::vec2> outline, float depth) {
    MeshShape s;
    s.Kind = ShapeKind::Extrusion;
    s.Outline = std::move(outline);
    s.Depth = depth;
    return s;
}

// Takes the shape by value, so the caller's copy keeps its own placement. Rotation is in degrees.
MeshShape Placed(MeshShape s, glm::vec3 position, glm::vec3 rotation = glm::vec3(0.0f)) {
    s.Position = position;
    s.Rotation = rotation;
    return s;
}

MeshShape Group(std::vector<MeshShape> parts) {
    MeshShape s;
    s.Kind = ShapeKind::Group;
    s.Parts = std::move(parts);
    return s;
}

// Sums the signed volumes of the tetrahedra between the origin and each triangle. For a closed
// mesh the parts outside the body cancel, so the origin may lie anywhere; outward winding gives a
// positive sum and inward winding a negative one.
float SignedVolume(const Mesh& m) {
    float v = 0.0f;
    const auto& vs = m.Vertices();
    const auto& ix = m.Indices();
    for (std::size_t t = 0; t + 2 < ix.size(); t += 3)
        v += glm::dot(vs[ix[t]].Position, glm::cross(vs[ix[t + 1]].Position, vs[ix[t + 2]].Position)) / 6.0f;
    return v;
}

// Closed and consistently wound: with coincident vertices welded, every edge is used by
// exactly one triangle in each direction.
::testing::AssertionResult IsClosed(const Mesh& m) {
    using Key = std::tuple<long, long, long>;
    // Vertices are split wherever normals differ, so indices alone would show open edges at each
    // hard corner. Positions rounded to 1/10000 of a unit serve as identity instead.
    std::map<Key, std::size_t> weld;
    const auto id = [&](const glm::vec3& p) {
        const Key k{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
        // emplace leaves an existing entry alone, so a known position returns its old number and a
        // new one gets the current count: 0, 1, 2 and so on.
        return weld.emplace(k, weld.size()).first->second;
    };
    // Counts directed edges: a triangle a, b, c adds a-b, b-c and c-a, and its neighbour across
    // a-b must add b-a.
    std::map<std::pair<std::size_t, std::size_t>, int> edges;
    const auto& vs = m.Vertices();
    const auto& ix = m.Indices();
    for (std::size_t t = 0; t + 2 < ix.size(); t += 3)
        for (int k = 0; k < 3; ++k)
            ++edges[{id(vs[ix[t + k]].Position), id(vs[ix[t + (k + 1) % 3]].Position)}];
    // A missing neighbour leaves no reverse edge, a neighbour wound the wrong way repeats the same
    // direction, and a doubled triangle raises the count to 2. Each of these fails here.
    for (const auto& [edge, count] : edges) {
        const auto back = edges.find({edge.second, edge.first});
        if (count != 1 || back == edges.end() || back->second != 1)
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " used " << count << " times, back "
                   << (back == edges.end() ? 0 : back->second);
    }
    return ::testing::AssertionSuccess();
}

// Adds up one isosceles triangle per side. Twelve sides at radius 0.3 give 0.5 * 12 * 0.09 * sin
// 30 = 0.27, which is also the volume of the cylinder case of height 1.
float RegularPolygonArea(int sides, float radius) {
    return 0.5f * static_cast<float>(sides) * radius * radius *
           std::sin(glm::two_pi<float>() / static_cast<float>(sides));
}

// One row of the table. The counts are exact, so a change in how a kind is tessellated must be
// matched here even when the surface stays the same.
struct ShapeCase {
    const char* Name;
    MeshShape Shape;
    std::size_t Vertices;
    std::size_t Triangles;
    glm::vec3 Min, Max;
    float Volume;
    float Tolerance; // of the volume, relative
};

std::vector<ShapeCase> Cases() {
    // A rounded box of a x b x c with edge radius r, exactly; the polygonal one is a little less.
    const auto roundedBoxVolume = [](glm::vec3 s, float r) {
        // The core left after taking the radius off both sides of each axis: 1 x 0.5 x 0.8 with
        // radius 0.1 leaves 0.8 x 0.3 x 0.6.
        const glm::vec3 in = s - 2.0f * r;
        // Core, six face slabs, twelve quarter cylinders that make one full cylinder per axis, and
        // eight corners that make one sphere. For the bevelled case that is 0.144 + 0.18 + 0.0534
        // + 0.0042, about 0.3816.
        return in.x * in.y * in.z + 2.0f * r * (in.x * in.y + in.y * in.z + in.z * in.x) +
               glm::pi<float>() * r * r * (in.x + in.y + in.z) + 4.0f / 3.0f * glm::pi<float>() * r * r * r;
    };
    // Ten corners stand 36 degrees apart, so those nearest the Z axis are at 72 and 108 degrees.
    // The cone of radius 0.3 therefore reaches only about 0.285 along Z.
    const float sin72 = std::sin(glm::radians(72.0f));
    // Each rim of the rounded cylinder loses r^2 (1 - pi/4) of its profile, turned about its
    // centroid; the sixteen-sided rings keep their share of the round ones' area.
    const float r = 0.1f, rim = r * r * (1.0f - glm::quarter_pi<float>());
    // The full cylinder of radius 0.3 and height 1 less its top and bottom rims, each the lost
    // area times the path of its centroid: 0.2827 - 0.0075 = 0.2752. The sixteen-sided share of
    // 0.9745 brings that to about 0.268.
    const float roundedCylinder =
        (glm::pi<float>() * 0.09f - 2.0f * glm::two_pi<float>() * (0.3f - 0.2234f * r) * rim) *
        RegularPolygonArea(16, 1.0f) / glm::pi<float>();
    // The L covers 1 x 0.4 plus 0.4 x 0.6, an area of 0.64; at depth 0.2 that is the 0.128
    // expected below.
    const std::vector<glm::vec2> ell = {{0, 0}, {1, 0}, {1, 0.4f}, {0.4f, 0.4f}, {0.4f, 1}, {0, 1}};
    // The same outline walked the other way must give the same mesh figures, outward winding
    // included, so callers may list points in either direction.
    std::vector<glm::vec2> ellClockwise(ell.rbegin(), ell.rend());
    // An outline with a repeated point, a closing repeat and a point on a straight run.
    const std::vector<glm::vec2> untidy = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    // A turned ring has one more vertex than it has sides, because the seam is doubled. Hard
    // corners double whole rings too: the capped lathe has three straight runs of two rings, 6 x 9
    // = 54 vertices, and 16 side triangles plus 8 for each cap. In the group, the quarter turn
    // about Y swaps the second box's X and Z extents, so it ends at x 2.2.
    return {
        {"flat box", Box({1, 0.5f, 0.8f}), 24, 12, {-0.5f, -0.25f, -0.4f}, {0.5f, 0.25f, 0.4f}, 0.4f, 1e-4f},
        // Two steps on each side of each face's flat middle: 6 x 6 points, 5 x 5 quads a face.
        {"bevelled box",
         Box({1, 0.5f, 0.8f}, 0.1f, 4),
         216,
         300,
         {-0.5f, -0.25f, -0.4f},
         {0.5f, 0.25f, 0.4f},
         roundedBoxVolume({1, 0.5f, 0.8f}, 0.1f),
         0.01f},
        // Bevel as large as the box: a sphere with no flat middle (5 x 5 points a face), a
        // little smaller than the round one it is inscribed in.
        {"round box", Box({0.4f, 0.4f, 0.4f}, 0.5f, 4), 150, 192, glm::vec3(-0.2f), glm::vec3(0.2f),
         4.0f / 3.0f * glm::pi<float>() * 0.008f, 0.08f},
        // Sharp rims: six rings of 13, a fan at each end and the side.
        {"cylinder",
         Cylinder({0.6f, 1, 0.6f}, 0, 12),
         78,
         48,
         {-0.3f, -0.5f, -0.3f},
         {0.3f, 0.5f, 0.3f},
         RegularPolygonArea(12, 0.3f),
         1e-4f},
        // Rounded rims: ten smooth rings of 17, nine steps of which the two at the axis are fans.
        {"rounded cylinder",
         Cylinder({0.6f, 1, 0.6f}, 0.1f, 16),
         170,
         256,
         {-0.3f, -0.5f, -0.3f},
         {0.3f, 0.5f, 0.3f},
         roundedCylinder,
         0.01f},
        {"oval cylinder",
         Cylinder({0.6f, 0.2f, 0.3f}, 0, 12),
         78,
         48,
         {-0.3f, -0.1f, -0.15f},
         {0.3f, 0.1f, 0.15f},
         RegularPolygonArea(12, 0.3f) * 0.2f * 0.5f,
         1e-3f},
        // A tube open at both ends is capped.
        {"capped lathe",
         Lathe({{0.2f, 0}, {0.2f, 0.5f}}, 8),
         54,
         32,
         {-0.2f, 0, -0.2f},
         {0.2f, 0.5f, 0.2f},
         RegularPolygonArea(8, 0.2f) * 0.5f,
         1e-4f},
        // Ten sides: no corner lies on the Z axis.
        {"cone",
         Lathe({{0, 0}, {0.3f, 0}, {0, 0.6f}}, 10),
         44,
         20,
         {-0.3f, 0, -0.3f * sin72},
         {0.3f, 0.6f, 0.3f * sin72},
         RegularPolygonArea(10, 0.3f) * 0.6f / 3.0f,
         1e-3f},
        // A profile that ends where it starts turns into a ring: a square one here.
        {"ring",
         Lathe({{0.3f, 0}, {0.4f, 0}, {0.4f, 0.1f}, {0.3f, 0.1f}, {0.3f, 0}}, 8),
         8 * 9,
         64,
         {-0.4f, 0, -0.4f},
         {0.4f, 0.1f, 0.4f},
         (RegularPolygonArea(8, 0.4f) - RegularPolygonArea(8, 0.3f)) * 0.1f,
         1e-3f},
        // Six side quads with hard corners and two caps of four triangles.
        {"concave extrusion", Extrusion(ell, 0.2f), 36, 20, {0, 0, -0.1f}, {1, 1, 0.1f}, 0.128f, 1e-4f},
        {"clockwise extrusion",
         Extrusion(ellClockwise, 0.2f),
         36,
         20,
         {0, 0, -0.1f},
         {1, 1, 0.1f},
         0.128f,
         1e-4f},
        {"untidy outline", Extrusion(untidy, 0.5f), 24, 12, {0, 0, -0.25f}, {1, 1, 0.25f}, 0.5f, 1e-4f},
        {"group",
         Group({Placed(Box({1, 0.2f, 1}), {0, 1, 0}), Placed(Box({0.2f, 1, 0.4f}), {2, 0, 0}, {0, 90, 0})}),
         48,
         24,
         {-0.5f, -0.5f, -0.5f},
         {2.2f, 1.1f, 0.5f},
         0.2f + 0.08f,
         1e-4f},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.Name;
}

class ShapeMeshes : public ::testing::TestWithParam<ShapeCase> {};

} // namespace

TEST_P(ShapeMeshes, AreClosedWithUnitNormalsOutwardWindingAndTheirSize) {
    const ShapeCase& c = GetParam();
    ASSERT_EQ(Shapes::Problem(c.Shape), "");
    const Mesh mesh = Shapes::Build(c.Shape);
    EXPECT_EQ(mesh.Vertices().size(), c.Vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.Triangles);
    // The face loop below reads three indices at a time with no bounds check of its own.
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);
    const auto& vs = mesh.Vertices();
    const auto& ix = mesh.Indices();
    // Has to be fatal: the later loops and IsClosed use these indices to reach straight into the
    // vertex array.
    for (std::uint32_t i : ix)
        ASSERT_LT(i, vs.size());
    for (const Vertex& v : vs)
        ASSERT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
    for (std::size_t t = 0; t < ix.size(); t += 3) {
        // The cross product points to the side from which the triangle winds counter-clockwise,
        // and its length is twice the triangle's area, so near zero means collapsed.
        const glm::vec3 face = glm::cross(vs[ix[t + 1]].Position - vs[ix[t]].Position,
                                          vs[ix[t + 2]].Position - vs[ix[t]].Position);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
        // Smooth corners carry normals that differ from the face's own, so the sum stands for the
        // intended side. Only its direction counts; it needs no normalizing.
        const glm::vec3 n = vs[ix[t]].Normal + vs[ix[t + 1]].Normal + vs[ix[t + 2]].Normal;
        ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " winds against its normals";
    }
    EXPECT_TRUE(IsClosed(mesh));
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(mesh.GetBounds().Min[a], c.Min[a], 1e-4f) << "axis " << a;
        EXPECT_NEAR(mesh.GetBounds().Max[a], c.Max[a], 1e-4f) << "axis " << a;
    }
    // The tolerance is relative because flat facets hold less than the round solid: the round box
    // may miss its 0.0335 by 8 percent, about 0.0027.
    EXPECT_NEAR(SignedVolume(mesh), c.Volume, c.Volume * c.Tolerance) << "positive: faces wind outwards";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShapeMeshes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             std::string name = info.param.Name;
                             // Test names may hold only letters, digits and underscores, so "flat
                             // box" becomes flat_box. Row names must stay distinct after this.
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(Shapes, SmoothProfilesShadeSmoothAndCornersStayHard) {
    // A vase: the belly's normals turn gradually; the flat foot meets the side at a hard edge.
    std::vector<glm::vec2> profile = {{0, 0}};
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::pi<float>() * static_cast<float>(i) / 8.0f;
        // Nine points: radius 0.1 at the foot, 0.15 at height 0.15 where i is 4, and 0.1 again at
        // height 0.3. The point on the axis pushed first makes the flat foot.
        profile.push_back({0.1f + 0.05f * std::sin(a), 0.3f * static_cast<float>(i) / 8.0f});
    }
    const Mesh vase = Shapes::Build(Lathe(profile, 12));
    bool footDown = false, footSide = false;
    for (const Vertex& v : vase.Vertices()) {
        // Keeps only the foot's rim, at height 0 and radius 0.1; the radius limit drops the
        // vertices at the centre of the base.
        if (std::abs(v.Position.y) > 1e-5f || glm::length(glm::vec2(v.Position.x, v.Position.z)) < 0.09f)
            continue;
        footDown = footDown || v.Normal.y < -0.99f;
        // The side starts out leaning outwards, so its normal has a y of about -0.45. A single
        // normal averaged with the base would have about -0.85 and satisfy neither condition.
        footSide = footSide || std::abs(v.Normal.y) < 0.7f;
    }
    EXPECT_TRUE(footDown && footSide) << "the foot's rim has a vertex for the base and one for the side";
    for (const Vertex& v : vase.Vertices()) {
        // Picks the vertex on the positive X axis at the belly, where the profile runs vertically
        // and the smooth normal should be plain +X.
        if (v.Position.y > 0.14f && v.Position.y < 0.16f && std::abs(v.Position.z) < 1e-5f &&
            v.Position.x > 0) {
            EXPECT_NEAR(v.Normal.x, 1.0f, 0.02f) << "the widest ring faces straight out";
        }
    }
}

TEST(Shapes, GroupsColourTheirPartsAndOcclusionDarkensJoinsAndFeetOnly) {
    // A small table: a top on a leg, standing on the ground at y 0.
    MeshShape top = Placed(Box({1, 0.05f, 1}), {0, 0.725f, 0});
    top.Color = {0.5f, 0.25f, 1, 1};
    // The leg spans 0 to 0.7 and the top 0.7 to 0.75, so they touch exactly, and the leg also
    // stands on the ground.
    MeshShape leg = Placed(Box({0.1f, 0.7f, 0.1f}), {0, 0.35f, 0});
    MeshShape table = Group({top, leg});
    table.Color = {1, 1, 0.5f, 1};
    const Mesh plain = Shapes::Build(table);
    // Parts are appended in order and a box without bevel has 24 vertices, so the first 24 are the
    // top and the next 24 the leg. The leg sets no colour and shows the group's unchanged.
    for (std::size_t i = 0; i < 24; ++i)
        EXPECT_EQ(plain.Vertices()[i].Color, glm::vec4(0.5f, 0.25f, 0.5f, 1))
            << "the part's colour times the group's";
    for (std::size_t i = 24; i < 48; ++i)
        EXPECT_EQ(plain.Vertices()[i].Color, glm::vec4(1, 1, 0.5f, 1));

    table.Occlusion = 1.0f;
    const Mesh baked = Shapes::Build(table);
    // Baking must keep the number and order of vertices, since the loop compares the two meshes
    // index by index.
    ASSERT_EQ(baked.Vertices().size(), plain.Vertices().size());
    // topUp and legFoot start at values that fail their checks, so each needs at least one
    // matching vertex to pass.
    float topUp = 0, legFoot = 1, legHead = 0;
    for (std::size_t i = 0; i < baked.Vertices().size(); ++i) {
        const Vertex& v = baked.Vertices()[i];
        // Dividing by the unbaked colour leaves the occlusion factor alone. Green is 0.25 on the
        // top and 1 on the leg, so it is never zero here.
        const float shade = v.Color.g / plain.Vertices()[i].Color.g;
        EXPECT_LE(shade, 1.0f);
        EXPECT_EQ(v.Color.a, 1.0f) << "occlusion leaves the alpha alone";
        if (i < 24 && v.Normal.y > 0.99f) topUp = std::max(topUp, shade);
        if (i >= 24 && std::abs(v.Normal.y) < 0.01f && v.Position.y < 0.01f)
            legFoot = std::min(legFoot, shade);
        // Keeps the brightest side vertex at the head of the leg, so the check below holds for all
        // of them and not just the darkest.
        if (i >= 24 && std::abs(v.Normal.y) < 0.01f && v.Position.y > 0.69f)
            legHead = std::max(legHead, shade);
    }
    EXPECT_FLOAT_EQ(topUp, 1.0f) << "the open top is not darkened";
    EXPECT_LT(legFoot, 0.8f) << "the leg darkens where it meets the ground";
    EXPECT_LT(legHead, 0.8f) << "and where it meets the top";
}

TEST(Shapes, MeshesAreSharedByTheirParameters) {
    const MeshShape a = Box({0.3f, 0.2f, 0.1f}, 0.02f);
    MeshShape same = a;
    MeshShape other = a;
    other.Bevel = 0.03f;
    MeshShape moved = a;
    // Only Parts differs from a, and the kind is still a box, yet it must count towards the key.
    moved.Parts = {Placed(Box({0.1f, 0.1f, 0.1f}), {0, 1, 0})};
    EXPECT_EQ(Shapes::Get(a), Shapes::Get(same));
    EXPECT_NE(Shapes::Get(a), Shapes::Get(other));
    EXPECT_NE(Shapes::Get(a), Shapes::Get(moved));
    EXPECT_NE(Shapes::Key(a), Shapes::Key(moved));
}

TEST(Shapes, SceneRenderersDrawTheirShapeAndBadShapesAreLoadErrors) {
    TestWorld w;
    w.WriteScene("Room", R"({"objects": [
      {"name": "Table", "components": [{"type": "MeshRenderer", "Shape": {"Kind": "Group", "Occlusion": 0.5,
         "Parts": [{"Kind": "RoundedBox", "Size": [1, 0.05, 0.6], "Bevel": 0.01, "Position": [0, 0.7, 0]},
                   {"Kind": "RoundedCylinder", "Size": [0.08, 0.7, 0.08], "Position": [0.4, 0.35, 0.2]}]}}]},
      {"name": "Twin", "components": [{"type": "MeshRenderer", "Shape": {"Kind": "Group", "Occlusion": 0.5,
         "Parts": [{"Kind": "RoundedBox", "Size": [1, 0.05, 0.6], "Bevel": 0.01, "Position": [0, 0.7, 0]},
                   {"Kind": "RoundedCylinder", "Size": [0.08, 0.7, 0.08], "Position": [0.4, 0.35, 0.2]}]}}]},
      {"name": "Crate", "components": [{"type": "MeshRenderer", "Mesh": "Sphere"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room"))
        << (w.Scenes().LastErrors().empty() ? "" : w.Scenes().LastErrors()[0]);
    // Held as a reference because the check on Twin compares addresses: two objects with equal
    // shape text must end up with the very same mesh.
    const Mesh& table = w.World().Find("Table")->GetComponent<MeshRenderer>()->GetMesh();
    // The board is 0.05 thick and centred at 0.7, so it tops out at 0.725; the leg, 0.7 tall and
    // centred at 0.35, reaches down to 0.
    EXPECT_NEAR(table.GetBounds().Max.y, 0.725f, 1e-4f);
    EXPECT_NEAR(table.GetBounds().Min.y, 0.0f, 1e-4f);
    EXPECT_EQ(&table, &w.World().Find("Twin")->GetComponent<MeshRenderer>()->GetMesh()) << "built once";
    EXPECT_EQ(&w.World().Find("Crate")->GetComponent<MeshRenderer>()->GetMesh(),
              Primitives::Get(MeshKind::Sphere).get())
        << "a renderer without a shape keeps its primitive";

    // Each row is the text of one Shape value and a fragment that its load error must contain. Two
    // rows put the mistake inside a group, so parts have to be checked as well as the outer shape.
    const struct {
        const char* Shape;
        const char* Problem;
    } bad[] = {
        {R"({"Kind": "Lathe", "Profile": [[0.1, 0]]})", "2 Profile points"},
        {R"({"Kind": "Lathe", "Profile": [[0, 0], [0, 1]]})", "on the axis"},
        {R"({"Kind": "Extrusion", "Outline": [[0, 0], [1, 0], [2, 0]]})", "no area"},
        {R"({"Kind": "RoundedBox", "Size": [1, 0, 1]})", "Size must be above 0"},
        {R"({"Kind": "Group", "Parts": [{"Kind": "RoundedBox", "Bevel": -1}]})",
         "Bevel must not be negative"},
        {R"({"Kind": "Group", "Parts": [{"Size": [1, 1, 1]}]})", "needs a Kind"},
        {R"({"Kind": "RoundedBox", "Occlusion": 2})", "Occlusion must be 0 to 1"},
        {R"({"Kind": "Teapot"})", "unknown value 'Teapot'"},
    };
    int n = 0;
    for (const auto& b : bad) {
        // A fresh scene name for each row keeps one bad scene from standing in for another.
        const std::string name = "Bad" + std::to_string(n++);
        w.WriteScene(
            name,
            std::string(R"({"objects": [{"name": "X", "components": [{"type": "MeshRenderer", "Shape": )") +
                b.Shape + "}]}]}");
        EXPECT_FALSE(w.Scenes().LoadScene(name)) << b.Shape;
        std::string all;
        // Joins all the errors so that the check does not depend on how many there are or in which
        // order they come.
        for (const std::string& e : w.Scenes().LastErrors())
            all += e + "\n";
        EXPECT_NE(all.find(b.Problem), std::string::npos) << b.Shape << " gave:\n" << all;
    }
}
