/*
 * Checks material values, when a material counts as blended, who shares a material with whom, and
 * what a scene reports when a material is wrong. The loading tests write asset and scene JSON into
 * a TestWorld, load the scene and then inspect the renderers found in it. Sharing is proved by
 * comparing addresses: SharedMaterial gives what the renderer uses now, GetMaterial first gives
 * the renderer a private copy, and EditShared reaches the asset behind its users. The content
 * files have to be written before LoadScene runs.
 */
#include "support/TestWorld.hpp"

#include "platform/render/Material.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>
#include <stb_image_write.h>

using namespace platform;
using namespace testing_support;

namespace {

// A 2x2 PNG: top row red, bottom row blue.
void WritePicture(TestWorld& w, const std::string& relative) {
    const std::string path = w.Content().Write(relative, "");
    const std::uint8_t px[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The last argument is the row stride: 2 pixels of 4 bytes make 8. A failed assertion here
    // leaves this helper but does not stop the test that called it.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
}

} // namespace

TEST(Material, NamedFloatsSetAndGetAndAlphaMakesItBlended) {
    Material m;
    m.Color = {1, 0.5f, 0.25f, 1.0f};
    EXPECT_FALSE(m.HasFloat("_Alpha"));
    // The second argument is the fallback for a name that was not set; without one the answer is
    // 0.
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0.0f);
    EXPECT_FALSE(m.IsBlended());
    m.SetFloat("_Alpha", 0.5f);
    m.SetFloat("_Glow", 3.0f);
    EXPECT_TRUE(m.HasFloat("_Alpha"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 3.0f);
    // The _Alpha float multiplies the colour's own alpha, 1 * 0.5, and leaves red, green and blue
    // alone.
    EXPECT_FLOAT_EQ(m.EffectiveColor().a, 0.5f);
    EXPECT_EQ(glm::vec3(m.EffectiveColor()), glm::vec3(1, 0.5f, 0.25f));
    EXPECT_TRUE(m.IsBlended());
    m.SetFloat("_Alpha", 1.0f);
    // Blending follows the current values, so putting _Alpha back to 1 makes the material opaque
    // again.
    EXPECT_FALSE(m.IsBlended());
    m.Color.a = 0.8f;
    // With _Alpha at 1 the colour's alpha of 0.8 is enough by itself.
    EXPECT_TRUE(m.IsBlended()) << "a translucent colour blends too";
}

TEST(Material, SharedAssetsInlineMaterialsAndTexturesLoadFromContent) {
    TestWorld w;
    WritePicture(w, "textures/wood.png");
    // The scene names the asset by its file name without the extension, and the asset names its
    // texture in the same way.
    w.Content().Write("assets/Wood.json",
                      R"({"type": "Material", "Color": [0.5, 0.4, 0.3, 1], "Texture": "wood",
                                              "Tiling": [4, 4], "Properties": {"_Specular": 0}})");
    w.WriteScene("Room", R"({"objects": [
      {"name": "A", "components": [{"type": "MeshRenderer", "Mesh": "Sphere", "Material": "Wood"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "Material": "Wood"}]},
      {"name": "C", "components": [{"type": "MeshRenderer", "Mesh": "Plane",
                                    "Materials": [{"Color": [0, 1, 0, 0.5], "Blended": true}, "Wood"]}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room"))
        << (w.Scenes().LastErrors().empty() ? "" : w.Scenes().LastErrors()[0]);
    auto* a = w.World().Find("A")->GetComponent<MeshRenderer>();
    auto* b = w.World().Find("B")->GetComponent<MeshRenderer>();
    auto* c = w.World().Find("C")->GetComponent<MeshRenderer>();
    EXPECT_EQ(a->Kind, MeshKind::Sphere);
    // B names no mesh and gets the box.
    EXPECT_EQ(b->Kind, MeshKind::Box);
    EXPECT_EQ(&a->SharedMaterial(), &b->SharedMaterial()) << "one asset, loaded once";
    EXPECT_EQ(a->SharedMaterial().Tiling, glm::vec2(4, 4));
    // The fallback of 1 differs from the stored 0, so this shows that a property set to zero still
    // counts as set.
    EXPECT_FLOAT_EQ(a->SharedMaterial().GetFloat("_Specular", 1.0f), 0.0f);
    ASSERT_EQ(c->MaterialCount(), 2u);
    // Slot 0 is the material written inside the scene, slot 1 the shared asset, in the order of
    // the Materials list.
    EXPECT_TRUE(c->SharedMaterial(0).IsBlended());
    EXPECT_EQ(&c->SharedMaterial(1), &a->SharedMaterial());

    // The picture is only decoded on demand, bottom row first.
    Texture& tex = *a->SharedMaterial().MainTexture;
    EXPECT_FALSE(tex.HasPixels());
    ASSERT_TRUE(tex.EnsurePixels());
    EXPECT_EQ(tex.Width(), 2);
    // Byte 2 is the blue channel of the first pixel. A row takes 2 * 4 = 8 bytes, so byte 8 is the
    // red channel of the first pixel in the upper row.
    EXPECT_EQ(tex.Pixels()[2], 255) << "bottom-left is blue";
    EXPECT_EQ(tex.Pixels()[8], 255) << "top-left is red";
}

TEST(Material, GetMaterialGivesTheRendererItsOwnCopyAndClonesGetTheirs) {
    TestWorld w;
    auto shared = std::make_shared<Material>();
    shared->Color = {1, 0, 0, 1};
    auto& one = w.Create("One").AddComponent<MeshRenderer>();
    auto& two = w.Create("Two").AddComponent<MeshRenderer>();
    one.SetMaterial(shared);
    two.SetMaterial(shared);
    // The first GetMaterial call swaps the shared material for a copy owned by this renderer, so
    // the change stays away from both two and shared.
    one.GetMaterial().SetFloat("_Alpha", 0.25f);
    EXPECT_FLOAT_EQ(one.SharedMaterial().EffectiveColor().a, 0.25f);
    EXPECT_FLOAT_EQ(two.SharedMaterial().EffectiveColor().a, 1.0f);
    EXPECT_FLOAT_EQ(shared->EffectiveColor().a, 1.0f);
    EXPECT_EQ(&one.GetMaterial(), &one.GetMaterial()) << "the copy is made once";

    GameObject* copy = w.Scenes().Instantiate(one.gameObject());
    ASSERT_NE(copy, nullptr);
    auto* cloned = copy->GetComponent<MeshRenderer>();
    // The clone must own a separate copy: painting it blue leaves the original red, while the
    // alpha of 0.25 it started with is kept.
    cloned->GetMaterial().Color = {0, 0, 1, 1};
    EXPECT_EQ(one.SharedMaterial().Color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(cloned->SharedMaterial().GetFloat("_Alpha"), 0.25f)
        << "a clone starts from what it copied";
}

TEST(Material, EditSharedChangesTheAssetForEveryUserButNeverTheDefault) {
    TestWorld w;
    w.Content().Write("assets/Path.json", R"({"type": "Material", "Color": [1, 1, 1, 1]})");
    w.WriteScene("Room", R"({"objects": [
      {"name": "A", "components": [{"type": "LineRenderer", "Material": "Path"}]},
      {"name": "B", "components": [{"type": "MeshRenderer", "Material": "Path"}]},
      {"name": "C", "components": [{"type": "MeshRenderer"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Room"));
    // Asking for the base class finds the LineRenderer on A as well as the MeshRenderer on B.
    auto* a = w.World().Find("A")->GetComponent<Renderer>();
    auto* b = w.World().Find("B")->GetComponent<Renderer>();
    // Unlike GetMaterial this makes no copy, so the edit made through A also reaches B.
    Material* edited = Material::EditShared(a->Materials[0]);
    ASSERT_NE(edited, nullptr);
    edited->SetFloat("_Alpha", 0.3f);
    EXPECT_FLOAT_EQ(a->SharedMaterial().EffectiveColor().a, 0.3f);
    EXPECT_FLOAT_EQ(b->SharedMaterial().EffectiveColor().a, 0.3f) << "every user sees the change";
    // The default material gives null instead of something to edit, so callers have to check the
    // result. C, which names no material, keeps its alpha of 1.
    EXPECT_EQ(Material::EditShared(Material::Default()), nullptr);
    EXPECT_EQ(Material::EditShared(nullptr), nullptr);
    EXPECT_FLOAT_EQ(w.World().Find("C")->GetComponent<Renderer>()->SharedMaterial().EffectiveColor().a, 1.0f);
}

// One broken component: Name becomes the test's suffix, Component is the JSON put into the scene,
// and Expected is a piece of text the error must contain.
struct BadMaterialCase {
    const char* Name;
    const char* Component;
    const char* Expected;
};

class MaterialLoadErrors : public ::testing::TestWithParam<BadMaterialCase> {};

TEST_P(MaterialLoadErrors, NameTheObjectAndTheProblem) {
    TestWorld w;
    // Wraps the component in an object called Thing, so the error can be checked for the object's
    // name as well as for the problem.
    w.WriteScene("Bad", std::string(R"({"objects": [{"name": "Thing", "components": [)") +
                            GetParam().Component + "]}]}");
    EXPECT_FALSE(w.Scenes().LoadScene("Bad"));
    ASSERT_FALSE(w.Scenes().LastErrors().empty());
    const std::string& e = w.Scenes().LastErrors().front();
    EXPECT_NE(e.find("Thing"), std::string::npos) << e;
    EXPECT_NE(e.find(GetParam().Expected), std::string::npos) << e;
}

// GoogleTest needs the names made by the lambda at the end to be unique and free of spaces and
// punctuation, so a new case needs such a Name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialLoadErrors,
    ::testing::Values(
        BadMaterialCase{"MissingTexture", R"({"type": "MeshRenderer", "Material": {"Texture": "nope"}})",
                        "no texture 'nope' in textures/ or sprites/"},
        BadMaterialCase{"MissingAsset", R"({"type": "MeshRenderer", "Material": "Nowhere"})", "Nowhere"},
        BadMaterialCase{"UnknownKey", R"({"type": "MeshRenderer", "Material": {"Colour": [1, 0, 0, 1]}})",
                        "unknown field 'Colour' of Material"},
        BadMaterialCase{"PropertyNotANumber",
                        R"({"type": "MeshRenderer", "Material": {"Properties": {"_Alpha": "x"}}})",
                        "'_Alpha'"},
        BadMaterialCase{"UnknownPattern", R"({"type": "MeshRenderer", "Material": {"Pattern": "Marble"}})",
                        "unknown value 'Marble'"},
        BadMaterialCase{"UnknownMesh", R"({"type": "MeshRenderer", "Mesh": "Pyramid"})",
                        "unknown value 'Pyramid'"},
        BadMaterialCase{"MissingSprite", R"({"type": "SpriteRenderer", "Sprite": "ghost"})",
                        "no texture 'ghost'"}),
    [](const auto& info) { return std::string(info.param.Name); });
