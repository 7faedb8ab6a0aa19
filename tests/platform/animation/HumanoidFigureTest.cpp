#include "platform/animation/AnimationTestSupport.hpp"

#include "platform/animation/FigurePart.hpp"

namespace animation_test {
namespace {

using namespace platform;

struct FigureCase {
    const char* Name;
    FigureProportions Proportions;
};

class FigureHeights : public AnimatorTest, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(FigureHeights, HumanoidFigure_BuildsEveryBoneFromTheSolesToTheCrown) {
    const FigureProportions& p = GetParam().Proportions;
    GameObject& root = w.Create("Root");
    root.transform().SetPosition({2, 0, 3});
    GameObject& hips = HumanoidFigure::Build(root, p);
    EXPECT_EQ(hips.transform().Parent(), &root.transform());
    Animator& a = root.AddComponent<Animator>();
    for (int i = 0; i < BoneCount; ++i) {
        const auto bone = static_cast<HumanBodyBones>(i);
        Transform* t = a.GetBoneTransform(bone);
        ASSERT_NE(t, nullptr) << BoneName(bone);
        EXPECT_EQ(t->gameObject().Name(), BoneName(bone));
        EXPECT_NE(t->gameObject().GetComponent<FigurePart>(), nullptr);
        if (ParentBone(bone) != HumanBodyBones::LastBone) {
            EXPECT_EQ(t->Parent(), a.GetBoneTransform(ParentBone(bone))) << BoneName(bone);
        }
    }
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LastBone), nullptr);

    const glm::vec3 head = a.GetBoneTransform(HumanBodyBones::Head)->Position();
    EXPECT_NEAR(head.y + p.HeadHeight * p.Height, p.Height, 1e-4f) << "the crown is at the full height";
    const Transform* foot = a.GetBoneTransform(HumanBodyBones::LeftFoot);
    EXPECT_NEAR(foot->Position().y, p.AnkleHeight * p.Height, 1e-4f);
    EXPECT_LT(a.GetBoneTransform(HumanBodyBones::LeftHand)->Position().x, 2.0f) << "left is -X";
    EXPECT_GT(a.GetBoneTransform(HumanBodyBones::RightHand)->Position().x, 2.0f);
    EXPECT_GT(a.GetBoneTransform(HumanBodyBones::LeftToes)->Position().z, foot->Position().z)
        << "toes point +Z";
    // Hands hang above the knees, as on a person.
    EXPECT_GT(a.GetBoneTransform(HumanBodyBones::LeftHand)->Position().y,
              a.GetBoneTransform(HumanBodyBones::LeftLowerLeg)->Position().y);
}

INSTANTIATE_TEST_SUITE_P(Presets, FigureHeights,
                         ::testing::Values(FigureCase{"Adult", FigureProportions::Adult()},
                                           FigureCase{"Baby", FigureProportions::ChildScale()}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimatorTest, HumanoidFigure_ComponentBuildsFromContentOnce) {
    WriteAsset("Wiggle", HipsTurnClip(1.0f, true, 40.0f));
    WriteAsset("Baby", R"({"type": "AnimatorController", "Layers": [{"Name": "Base",
        "States": [{"Name": "None", "Clip": "Wiggle"}]}]})");
    w.WriteScene("Nursery", R"({"objects": [
        {"name": "Baby", "components": [{"type": "HumanoidFigure", "Preset": "Child"},
                                        {"type": "Animator", "Controller": "Baby", "Speed": 0.5}]}]})");
    ASSERT_TRUE(w.Scenes().LoadScene("Nursery"));
    GameObject* baby = w.World().Find("Baby");
    ASSERT_NE(baby, nullptr);
    Animator* a = baby->GetComponent<Animator>();
    ASSERT_NE(a->GetBoneTransform(HumanBodyBones::Head), nullptr);
    EXPECT_NEAR(a->GetBoneTransform(HumanBodyBones::Head)->Position().y, 0.7f * (1.0f - 0.24f), 1e-4f);
    w.RunFor(0.5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("None"));
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.25, 0.01) << "at half speed";
    GameObject* copy = w.Scenes().Instantiate(*baby);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().ChildCount(), 1u) << "a copy keeps its bones and builds no second set";
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Controller, a->Controller);
    w.Step();
    EXPECT_NE(copied->GetBoneTransform(HumanBodyBones::Hips), a->GetBoneTransform(HumanBodyBones::Hips));
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("None"));
}

TEST_F(AnimatorTest, Avatar_MapsBonesWithOtherNames) {
    WriteAsset("Rig", R"({"type": "HumanoidAvatar", "Bones": [{"Bone": "Hips", "Name": "pelvis"},
                                                          {"Bone": "Head", "Name": "skull"}]})");
    LoadContext ctx;
    GameObject& root = w.Create("Rigged");
    GameObject& pelvis = w.Create("pelvis", &root.transform());
    GameObject& skull = w.Create("skull", &pelvis.transform());
    GameObject& spine = w.Create("Spine", &pelvis.transform());
    Animator& a = root.AddComponent<Animator>();
    a.Avatar = w.Engine().Assets().Load<HumanoidAvatar>("Rig", ctx);
    ASSERT_FALSE(ctx.Failed());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Hips), &pelvis.transform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Head), &skull.transform());
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Spine), &spine.transform())
        << "unmapped bones go by their names";
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Neck), nullptr);
}

} // namespace
} // namespace animation_test
