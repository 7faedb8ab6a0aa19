/*
 * Bakes a posed, turned figure into a static mesh and compares the result with the figure it came
 * from. A recursive helper counts the vertices of the shapes the figure shows, and the baked mesh
 * must hold exactly that many. The test sets the pose before converting, then reads the mesh's
 * world bounds, submeshes and colours through the baked object's own transform and materials. Only
 * after that does it move the arm again and step a frame, which must leave the mesh alone and see
 * the baking component gone.
 */
#include "support/TestWorld.hpp"

#include "platform/animation/FigurePart.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/render/FigureMesh.hpp"
#include "player/SkinMeshToMesh.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Vertices of the figure's shapes as drawn now.
std::size_t ShapeVertices(const Transform& node) {
    // Adds up this node's shapes and then those of its children. A node without a FigurePart adds
    // nothing itself, but its children are still visited.
    std::size_t n = 0;
    if (const auto* part = node.gameObject().GetComponent<FigurePart>())
        for (const BoneShape& s : part->Shapes) {
            // Shapes meant for another variant are not drawn, so counting them would make the
            // total larger than the baked mesh.
            if (!s.ShownFor(part->Variant)) continue;
            std::vector<Vertex> vertices;
            std::vector<std::uint32_t> indices;
            // The shape is really built, into buffers thrown away after each shape, so the count
            // follows whatever tessellation FigureMesh uses.
            FigureMesh::AppendShape(s, glm::vec2(0.0f), vertices, indices);
            n += vertices.size();
        }
    for (const Transform* child : node.Children())
        n += ShapeVertices(*child);
    return n;
}

} // namespace

TEST(SkinMeshToMesh, BakesThePoseWhereTheFigureStandsAndRemovesItself) {
    TestWorld w;
    GameObject& statue = w.Create("Statue");
    // Away from the origin and turned a quarter, so a bake that lost the position or the rotation,
    // or applied either twice, would fail the checks below.
    statue.transform().SetPosition({2, 0, 3});
    statue.transform().SetEulerAngles({0, 90, 0});
    HumanoidFigure::Build(statue, FigureProportions::Adult());
    auto& figure = statue.AddComponent<FigureRenderer>();
    // The left arm straight up.
    Transform* arm = statue.transform().Find("Hips/Spine/Chest/UpperChest/LeftShoulder/LeftUpperArm");
    ASSERT_TRUE(arm);
    arm->SetLocalEulerAngles({0, 0, -180});
    Transform* hand = arm->Find("LeftLowerArm/LeftHand");
    ASSERT_TRUE(hand);
    const glm::vec3 raisedHand = hand->Position();

    auto& bake = statue.AddComponent<SkinMeshToMesh>();
    bake.skinmesh = &figure;
    bake.Convert();

    ASSERT_TRUE(bake.mesh && bake.meshfilter);
    const Mesh& mesh = *bake.mesh;
    GameObject& baked = bake.meshfilter->gameObject();
    EXPECT_EQ(baked.Name(), "SkinMeshToMesh");
    EXPECT_EQ(mesh.Vertices().size(), ShapeVertices(statue.transform()));
    EXPECT_NEAR(glm::distance(baked.transform().Position(), statue.transform().Position()), 0.0f, 1e-5f);
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.99999
    // allows a difference of about half a degree.
    EXPECT_GT(std::abs(glm::dot(baked.transform().Rotation(), statue.transform().Rotation())), 0.99999f);

    // The bounds in the world: soles on the floor, the raised hand above the head, and the
    // arm's reach sideways (along world Z, the figure faces +X).
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : mesh.Vertices()) {
        // Mesh vertices are local to the baked object, so each is taken to the world before it is
        // compared with the floor or the hand bone.
        const glm::vec3 p = baked.transform().TransformPoint(v.Position);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    EXPECT_NEAR(lo.y, 0.0f, 0.01f);
    EXPECT_GT(hi.y, raisedHand.y + 0.05f) << "the hand hangs above its wrist bone";
    EXPECT_GT(raisedHand.y, 1.65f) << "the arm really is raised above the head";
    EXPECT_LT(hi.z - lo.z, 0.7f) << "shoulders across Z, not the T of a reaching arm";
    // The statue stands at x = 2, so the middle of the bounds must lie near there; the slack
    // covers a body that is not symmetric front to back.
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 2.0f, 0.15f);

    // One submesh per colour, each with the figure's material of that colour.
    ASSERT_EQ(mesh.SubMeshes().size(), bake.meshfilter->MaterialCount());
    std::uint32_t indices = 0;
    std::set<std::tuple<float, float, float, float>> colours;
    for (std::size_t i = 0; i < mesh.SubMeshes().size(); ++i) {
        indices += mesh.SubMeshes()[i].IndexCount;
        const glm::vec4 c = bake.meshfilter->SharedMaterial(i).Color;
        colours.insert({c.r, c.g, c.b, c.a});
    }
    // The submeshes' index counts add up to the whole index buffer, so no triangle is left without
    // a material.
    EXPECT_EQ(indices, mesh.Indices().size());
    // The set drops repeated colours, so equal sizes mean that no two submeshes share one.
    EXPECT_EQ(colours.size(), mesh.SubMeshes().size());
    EXPECT_GE(colours.size(), 4u) << "skin, hair, top, bottom, shoes";

    // Static from now on: the figure moving on leaves the baked mesh as it was.
    const std::vector<Vertex> before = mesh.Vertices();
    // `before` is a copy while `mesh` still refers to the component's mesh, so a second bake
    // during the step would show up in the comparison.
    arm->SetLocalEulerAngles({0, 0, 0});
    w.Step();
    EXPECT_EQ(mesh.Vertices().size(), before.size());
    EXPECT_EQ(mesh.Vertices().front().Position, before.front().Position);
    EXPECT_EQ(statue.GetComponent<SkinMeshToMesh>(), nullptr) << "the component is gone after the frame";
}
