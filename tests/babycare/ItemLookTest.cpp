// The items as the game ships them: their looks follow their state.

#include "support/TestWorld.hpp"

#include "babycare/Items.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/SceneManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;

namespace {

// Loads the game's own content folder, instantiates one prefab by name and runs a frame, so its
// look has caught up before a test reads it. item and data stay null when the prefab or its Items
// component is not found, so tests assert data first. Both are raw pointers into w's world and
// must not outlive the fixture.
struct Placed {
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    GameObject* item = nullptr;
    Items* data = nullptr;

    explicit Placed(const char* name) {
        item = w.Scenes().Instantiate(name);
        if (!item) return;
        data = item->GetComponent<Items>();
        w.Step();
    }
    GameObject* Child(const std::string& name) const {
        Transform* t = item->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }
    // Dereferences the child and its renderer unchecked, so the name must belong to a child that
    // has a MeshRenderer.
    const Mesh& MeshOf(const std::string& name) const {
        return Child(name)->GetComponent<MeshRenderer>()->GetMesh();
    }
};

} // namespace

TEST(ItemLook, TheBottleShowsItsMilkOnlyWhileFullAndTheMilkSitsInsideTheBottle) {
    Placed p("Bottle");
    ASSERT_NE(p.data, nullptr);
    GameObject* milk = p.Child("Milk");
    ASSERT_NE(milk, nullptr);
    EXPECT_FALSE(milk->ActiveSelf()) << "an empty bottle shows no milk";

    p.data->isFull = true;
    p.w.Step();
    EXPECT_TRUE(milk->ActiveSelf());
    const Bounds& body = p.MeshOf("Body").GetBounds();
    const Bounds& level = p.MeshOf("Milk").GetBounds();
    // Axes 0 and 2 are x and z. Height is checked apart, because the milk's top has a lower limit
    // as well.
    for (int a : {0, 2}) {
        EXPECT_LT(level.Max[a], body.Max[a]) << "inside the wall, axis " << a;
        EXPECT_GT(level.Min[a], body.Min[a]);
    }
    EXPECT_GT(level.Min.y, body.Min.y);
    EXPECT_GT(level.Max.y, 0.5f * body.Max.y) << "a full bottle is more than half full";
    EXPECT_LT(level.Max.y, body.Max.y);

    p.data->isFull = false;
    p.w.Step();
    EXPECT_FALSE(milk->ActiveSelf()) << "and it goes again when the bottle is emptied";
}

TEST(ItemLook, WashingCleansTheColourAndSparklesOnceTheItemLeavesTheWater) {
    for (const char* name : {"Bottle", "Pacifier"}) {
        SCOPED_TRACE(name);
        Placed p(name);
        ASSERT_NE(p.data, nullptr);
        auto* look = p.item->GetComponent<ItemLook>();
        ASSERT_NE(look, nullptr);
        ASSERT_FALSE(look->Tinted.empty());
        ASSERT_NE(look->Sparkle.Get(), nullptr);
        Renderer* surface = look->Tinted.front().Get();
        ASSERT_NE(surface, nullptr);
        // Copied by value, so the later change of colour cannot alter the reference.
        const glm::vec4 dirty = surface->SharedMaterial(0).Color;
        EXPECT_TRUE(p.Child("Dirt")->ActiveSelf());
        EXPECT_EQ(look->Sparkle->ParticleCount(), 0);

        p.data->isWashed = true;
        p.w.Step();
        const glm::vec4 clean = surface->SharedMaterial(0).Color;
        EXPECT_FALSE(p.Child("Dirt")->ActiveSelf());
        // The three channels are summed, so one may drop as long as the total rises by more than
        // 0.1.
        EXPECT_GT(clean.r + clean.g + clean.b, dirty.r + dirty.g + dirty.b + 0.1f)
            << "a washed item is brighter";
        EXPECT_FLOAT_EQ(clean.a, dirty.a) << "its see-through stays as it was";

        // The two checks straddle the delay: with a SparkleDelay of 1 s they would fall about 0.8
        // s and 1.2 s after the washing frame.
        p.w.RunFor(look->SparkleDelay - 0.2);
        EXPECT_EQ(look->Sparkle->ParticleCount(), 0) << "no sparkle while it is still under the water";
        p.w.RunFor(0.4);
        EXPECT_GT(look->Sparkle->ParticleCount(), 3);
        p.w.RunFor(3.0);
        EXPECT_FALSE(look->Sparkle->IsAlive()) << "a brief burst, not a loop";
        EXPECT_EQ(surface->SharedMaterial(0).Color, clean) << "and the clean colour stays";
    }
}
