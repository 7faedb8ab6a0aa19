// Finding components by type: the class itself or any of its bases, first in component
// order, whether the component was made in code or by the registry from a scene.

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "support/TestWorld.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Plain : Behaviour {};
struct Special : Plain {};
struct Other : Component {};

TEST(GetComponent, FindsAClassThroughEachOfItsBasesAndNothingElse) {
    TestWorld w;
    GameObject& go = w.Create("Thing");
    Other& other = go.AddComponent<Other>();
    BoxCollider& box = go.AddComponent<BoxCollider>();
    Special& special = go.AddComponent<Special>();

    EXPECT_EQ(go.GetComponent<BoxCollider>(), &box);
    EXPECT_EQ(go.GetComponent<Collider>(), &box);
    EXPECT_EQ(go.GetComponent<Behaviour>(), &box); // the first behaviour, not the plain component
    EXPECT_EQ(go.GetComponent<Component>(), &go.transform());
    EXPECT_EQ(go.GetComponent<Other>(), &other);
    EXPECT_EQ(go.GetComponent<Plain>(), &special);
    EXPECT_EQ(go.GetComponent<Special>(), &special);
    EXPECT_EQ(go.GetComponent<SphereCollider>(), nullptr);

    // Asked again (answers are kept per class pair), and on another object whose classes
    // were asked about already.
    GameObject& second = w.Create("Second");
    Plain& plain = second.AddComponent<Plain>();
    EXPECT_EQ(second.GetComponent<Special>(), nullptr);
    EXPECT_EQ(second.GetComponent<Plain>(), &plain);
    EXPECT_EQ(second.GetComponent<Collider>(), nullptr);
    EXPECT_EQ(go.GetComponent<Collider>(), &box);

    std::vector<Behaviour*> behaviours;
    go.GetComponents(behaviours);
    EXPECT_EQ(behaviours, (std::vector<Behaviour*>{&box, &special}));
}

TEST(GetComponent, FindsRegisteredClassesLoadedFromAScene) {
    TestWorld w;
    w.WriteScene("Ui", R"({"objects": [{"name": "Ok", "components": [
        {"type": "UiRect"}, {"type": "Image"}, {"type": "Button"}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Ui"));
    GameObject* ok = w.World().Find("Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_NE(ok->GetComponent<Image>(), nullptr);
    EXPECT_EQ(ok->GetComponent<Graphic>(), ok->GetComponent<Image>());
    EXPECT_NE(ok->GetComponent<Button>(), nullptr);
    EXPECT_EQ(ok->GetComponent<PointerTarget>(), ok->GetComponent<Button>());
    EXPECT_EQ(ok->GetComponent<Collider>(), nullptr);
}

} // namespace
