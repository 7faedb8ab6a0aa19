#include "platform/render/Primitives.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

using namespace platform;

namespace {

struct PrimitiveCase {
    MeshKind Kind;
    glm::vec3 HalfExtents;
    float Volume; // enclosed volume for closed shapes, 0 for open ones
    bool Closed;
};

const PrimitiveCase Cases[] = {
    {MeshKind::Box, {0.5f, 0.5f, 0.5f}, 1.0f, true},
    {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, glm::pi<float>() / 6.0f, true},
    {MeshKind::Capsule, {0.5f, 1.0f, 0.5f}, glm::pi<float>() * 0.25f + glm::pi<float>() / 6.0f, true},
    {MeshKind::Cylinder, {0.5f, 1.0f, 0.5f}, glm::pi<float>() * 0.5f, true},
    {MeshKind::Plane, {5.0f, 0.0f, 5.0f}, 0.0f, false},
    {MeshKind::Quad, {0.5f, 0.5f, 0.0f}, 0.0f, false},
};

// Signed volume by the divergence theorem: positive only when front faces wind outwards.
float SignedVolume(const Mesh& m) {
    float v = 0.0f;
    const auto& vs = m.Vertices();
    const auto& ix = m.Indices();
    for (std::size_t t = 0; t + 2 < ix.size(); t += 3)
        v += glm::dot(vs[ix[t]].Position, glm::cross(vs[ix[t + 1]].Position, vs[ix[t + 2]].Position)) / 6.0f;
    return v;
}

class PrimitiveMesh : public ::testing::TestWithParam<PrimitiveCase> {};

} // namespace

TEST_P(PrimitiveMesh, HasItsSizeValidTrianglesAndOutwardNormalsAndWinding) {
    const PrimitiveCase& c = GetParam();
    const Mesh& mesh = *Primitives::Get(c.Kind);
    ASSERT_FALSE(mesh.Empty());
    ASSERT_EQ(mesh.Indices().size() % 3, 0u);
    for (std::uint32_t i : mesh.Indices())
        ASSERT_LT(i, mesh.Vertices().size());

    const Bounds& b = mesh.GetBounds();
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(b.Max[a], c.HalfExtents[a], 1e-4f) << Primitives::Name(c.Kind) << " axis " << a;
        EXPECT_NEAR(b.Min[a], -c.HalfExtents[a], 1e-4f) << Primitives::Name(c.Kind) << " axis " << a;
    }
    for (const Vertex& v : mesh.Vertices()) {
        EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f);
        EXPECT_GE(v.Uv.x, 0.0f);
        EXPECT_LE(v.Uv.x, 1.0f);
        EXPECT_GE(v.Uv.y, 0.0f);
        EXPECT_LE(v.Uv.y, 1.0f);
        // Every primitive is convex about its centre: normals point away from it.
        if (c.Closed) {
            EXPECT_GT(glm::dot(v.Normal, v.Position), 0.0f) << Primitives::Name(c.Kind);
        }
    }
    // Each triangle winds so that cross(b - a, c - a) agrees with its vertices' normals.
    const auto& vs = mesh.Vertices();
    const auto& ix = mesh.Indices();
    for (std::size_t t = 0; t < ix.size(); t += 3) {
        const glm::vec3 face = glm::cross(vs[ix[t + 1]].Position - vs[ix[t]].Position,
                                          vs[ix[t + 2]].Position - vs[ix[t]].Position);
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << t / 3;
        const glm::vec3 n = vs[ix[t]].Normal + vs[ix[t + 1]].Normal + vs[ix[t + 2]].Normal;
        ASSERT_GT(glm::dot(face, n), 0.0f)
            << Primitives::Name(c.Kind) << " triangle " << t / 3 << " winds inwards";
    }
    if (c.Closed) {
        EXPECT_NEAR(SignedVolume(mesh), c.Volume, c.Volume * 0.03f) << Primitives::Name(c.Kind);
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, PrimitiveMesh, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(Primitives::Name(info.param.Kind)); });

TEST(Primitives, AreSharedPerKindAndFlatOnesFaceTheirWay) {
    EXPECT_EQ(Primitives::Get(MeshKind::Sphere).get(), Primitives::Get(MeshKind::Sphere).get());
    EXPECT_NE(Primitives::Get(MeshKind::Sphere).get(), Primitives::Get(MeshKind::Box).get());
    EXPECT_EQ(Primitives::Get(MeshKind::Box)->TriangleCount(), 12u);
    EXPECT_EQ(Primitives::Get(MeshKind::Box)->Vertices().size(), 24u); // hard edges: 4 per face
    EXPECT_EQ(Primitives::Get(MeshKind::Plane)->TriangleCount(), 200u);
    for (const Vertex& v : Primitives::Get(MeshKind::Plane)->Vertices())
        EXPECT_EQ(v.Normal, glm::vec3(0, 1, 0));
    // A quad faces a camera that looks along +Z.
    for (const Vertex& v : Primitives::Get(MeshKind::Quad)->Vertices())
        EXPECT_EQ(v.Normal, glm::vec3(0, 0, -1));
}

TEST(Mesh, FromListsComputesNormalsAndDropsBadTriangles) {
    // One triangle seen from -Z, wound to face it, plus one naming a vertex that is not there.
    const std::vector<glm::vec3> p = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    const Mesh m = Mesh::FromLists(p, {0, 1, 2, 0, 1, 7});
    ASSERT_EQ(m.TriangleCount(), 1u);
    for (const Vertex& v : m.Vertices())
        EXPECT_NEAR(glm::distance(v.Normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NE(Mesh::FromLists(p, {0, 1, 2}).Revision(), m.Revision());
}

TEST(Mesh, CombineBakesPlacedPartsAndKeepsMirroredOnesOutward) {
    const Mesh& box = *Primitives::Get(MeshKind::Box);
    const glm::mat4 right = glm::translate(glm::mat4(1.0f), {3, 0, 0});
    const glm::mat4 mirrored = glm::scale(glm::translate(glm::mat4(1.0f), {-3, 0, 0}), {-1, 2, 1});
    const Mesh baked = Mesh::Combine({{&box, right}, {&box, mirrored}});
    EXPECT_EQ(baked.Vertices().size(), 2 * box.Vertices().size());
    EXPECT_EQ(baked.TriangleCount(), 2 * box.TriangleCount());
    EXPECT_NEAR(baked.GetBounds().Min.x, -3.5f, 1e-5f);
    EXPECT_NEAR(baked.GetBounds().Max.y, 1.0f, 1e-5f);
    // Volumes add up (1 + 2) only when both parts still wind outwards.
    EXPECT_NEAR(SignedVolume(baked), 3.0f, 1e-3f);
}

// A floor meeting a wall: the floor darkens towards the crease and stays open far from it; a
// convex box hides nothing from itself; the bake is a new revision for the backends.
TEST(Mesh, BakedOcclusionDarkensCreasesOnly) {
    const std::vector<glm::vec3> positions = {
        {0.1f, 0, 0}, {0.1f, 0, 2}, {3, 0, 2}, {3, 0, 0}, // floor, facing up
        {0, 0, -2},   {0, 2, -2},   {0, 2, 4}, {0, 0, 4}, // wall at x 0 past both ends, facing the floor
    };
    const std::vector<glm::vec3> normals = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0},
                                            {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}};
    Mesh corner = Mesh::FromLists(positions, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}, normals);
    const std::uint64_t before = corner.Revision();
    corner.BakeOcclusion(1.0f);
    EXPECT_NE(corner.Revision(), before);
    const auto& v = corner.Vertices();
    EXPECT_LT(v[0].Occlusion, 0.9f) << "beside the wall";
    EXPECT_GT(v[0].Occlusion, 0.4f) << "subtle: never black";
    EXPECT_NEAR(v[1].Occlusion, v[0].Occlusion, 0.05f) << "about the same along the crease";
    EXPECT_FLOAT_EQ(v[2].Occlusion, 1.0f) << "out of the wall's reach";
    EXPECT_FLOAT_EQ(v[3].Occlusion, 1.0f);

    Mesh box = *Primitives::Get(MeshKind::Box);
    box.BakeOcclusion(1.0f);
    for (const Vertex& vertex : box.Vertices())
        EXPECT_FLOAT_EQ(vertex.Occlusion, 1.0f);
}
