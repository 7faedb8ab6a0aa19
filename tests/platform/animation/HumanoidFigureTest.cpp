/*
 * Checks the bone hierarchy and body shapes that HumanoidFigure builds from a set of proportions,
 * and how an Animator finds those bones. The parameterized tests run the same checks over several
 * presets and outfits, first on bone positions and then on the bounds of the shapes. The remaining
 * tests compare the presets, load and copy a figure through a scene, and look up bones whose
 * objects have other names. Several lengths in the proportions are fractions of Height, so
 * expected positions are multiplied by it.
 */
#include "platform/animation/AnimationTestSupport.hpp"
#include "support/FigureBounds.hpp"

#include "platform/animation/FigurePart.hpp"
#include "platform/render/FigureMesh.hpp"

#include <cmath>
#include <set>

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
    // Away from the origin, so a mix-up of local and world positions shows. The left and right
    // checks below therefore compare with x = 2, not 0.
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
        // LastBone doubles as the answer for a bone without a parent bone; the hips hang directly
        // on the root, as checked above.
        if (ParentBone(bone) != HumanBodyBones::LastBone) {
            EXPECT_EQ(t->Parent(), a.GetBoneTransform(ParentBone(bone))) << BoneName(bone);
        }
    }
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::LastBone), nullptr);

    const glm::vec3 head = a.GetBoneTransform(HumanBodyBones::Head)->Position();
    // The head bone sits at the base of the head, so its height plus the head's own share of
    // Height gives the crown.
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

// A wider body with curls and an apron, so that the size and bounds checks also cover those extra
// shapes.
FigureProportions NannyInAnApron() {
    FigureProportions p = FigureProportions::Adult();
    p.Height = 1.72f;
    p.Girth = 1.12f;
    p.Hair = HairStyle::Curls;
    p.ApronColor = {1, 1, 1, 1};
    return p;
}

FigureProportions InADress() {
    FigureProportions p = FigureProportions::Adult();
    p.Outfit = OutfitStyle::Dress;
    p.Hair = HairStyle::Ponytail;
    p.ApronColor = {1, 1, 1, 1};
    return p;
}

INSTANTIATE_TEST_SUITE_P(Presets, FigureHeights,
                         ::testing::Values(FigureCase{"Adult", FigureProportions::Adult()},
                                           FigureCase{"Baby", FigureProportions::ChildScale()},
                                           FigureCase{"Elder", FigureProportions::Elder()},
                                           FigureCase{"NannyInAnApron", NannyInAnApron()},
                                           FigureCase{"InADress", InADress()}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Every shape hangs on a bone, has a real size and stays within the body; at rest the figure
// stands on the ground with its crown (and hair) at its height, and reads as who it is.
TEST_P(FigureHeights, HumanoidFigure_ShapesSitOnTheBonesWithSaneSizes) {
    const FigureProportions& p = GetParam().Proportions;
    GameObject& root = w.Create("Root");
    HumanoidFigure::Build(root, p);
    std::set<std::string> bones;
    for (int i = 0; i < BoneCount; ++i)
        bones.insert(BoneName(static_cast<HumanBodyBones>(i)));
    // The bounds start inside out, so the first shape sets both corners whatever its position.
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::size_t parts = 0;
    std::vector<Transform*> open{&root.transform()};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        // Children are queued before the test for a FigurePart below. The root has none and is
        // skipped there, so queuing them later would end the walk at once.
        for (Transform* c : t->Children())
            open.push_back(c);
        const auto* part = t->gameObject().GetComponent<FigurePart>();
        if (!part) continue;
        ++parts;
        const std::string& name = t->gameObject().Name();
        EXPECT_TRUE(bones.count(name)) << name << " is not a bone";
        EXPECT_FALSE(part->Shapes.empty()) << name;
        for (const BoneShape& s : part->Shapes) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_TRUE(std::isfinite(s.Size[k]) && s.Size[k] > 0.0f) << name;
                // The limits grow with the figure, so one factor serves both baby and adult: at a
                // height of 1.72 it allows just under 0.52.
                EXPECT_LT(s.Size[k], 0.3f * p.Height) << name << ": a shape as big as half the figure";
                EXPECT_LT(std::abs(s.Center[k]), 0.3f * p.Height) << name << ": a shape far from its bone";
            }
            // The expressions' extras (a tear, sparkles) are allowed to stand off the body.
            if (s.ShownIn == 0) testing_support::GrowByShape(*t, s, lo, hi);
        }
    }
    // Together with the name check above, this rules out parts on helper objects: there are as
    // many parts as bones.
    EXPECT_EQ(parts, static_cast<std::size_t>(BoneCount));
    EXPECT_NEAR(lo.y, 0.0f, 0.015f) << "the soles are on the ground";
    EXPECT_GT(hi.y, p.Height - 0.01f) << "the crown reaches the height";
    // At a height of 1.72 the top has to lie between 1.71 and about 1.86.
    EXPECT_LT(hi.y, p.Height * 1.08f) << "hair adds a little at most";
    EXPECT_LT(hi.x - lo.x, 0.5f * p.Height) << "arms at the sides";
}

// What tells the baby, the grown-ups and the old man apart at a glance.
TEST(FigureProportions, TheBabyHasABigHeadAndShortLimbsGrandpaIsStoopedAndPortly) {
    // HeadHeight is a share of the figure's own height, so comparing it between presets says
    // something about build, not about size.
    const FigureProportions adult = FigureProportions::Adult(), baby = FigureProportions::ChildScale(),
                            elder = FigureProportions::Elder();
    EXPECT_GT(baby.HeadHeight, 1.8f * adult.HeadHeight) << "a quarter of the baby is head";
    EXPECT_GT(baby.HeadWidth, adult.HeadWidth) << "and it is round";
    EXPECT_LT(baby.HipHeight, adult.HipHeight);
    EXPECT_LT(baby.UpperArmLength + baby.ForearmLength, 0.85f * (adult.UpperArmLength + adult.ForearmLength));
    EXPECT_GT(baby.LimbThickness, 1.4f * adult.LimbThickness) << "chubby";
    EXPECT_GT(elder.Stoop, 0.0f);
    EXPECT_GT(elder.Belly, 0.0f);
    EXPECT_EQ(elder.Hair, HairStyle::Bald);
    EXPECT_TRUE(elder.Glasses);
}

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
    const FigureProportions child = FigureProportions::ChildScale();
    // The same rule as in the crown check, solved for the head bone: Height less the head's share.
    // It shows that the Child preset named in the scene was used.
    EXPECT_NEAR(a->GetBoneTransform(HumanBodyBones::Head)->Position().y,
                child.Height * (1.0f - child.HeadHeight), 1e-4f);
    w.RunFor(0.5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("None"));
    // 0.5 s at speed 0.5 plays 0.25 s of a 1 s clip.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).NormalizedTime, 0.25, 0.01) << "at half speed";
    GameObject* copy = w.Scenes().Instantiate(*baby);
    ASSERT_NE(copy, nullptr);
    // The hips are the root's only child, so a second set of bones would make this 2.
    EXPECT_EQ(copy->transform().ChildCount(), 1u) << "a copy keeps its bones and builds no second set";
    Animator* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // The controller is shared between original and copy, while the bones below must be the copy's
    // own; otherwise both animators would pose the same figure.
    EXPECT_EQ(copied->Controller, a->Controller);
    w.Step();
    EXPECT_NE(copied->GetBoneTransform(HumanBodyBones::Hips), a->GetBoneTransform(HumanBodyBones::Hips));
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("None"));
}

TEST_F(AnimatorTest, Avatar_MapsBonesWithOtherNames) {
    // Only two bones are mapped, which leaves the lookup by plain bone name to be tested with
    // Spine.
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
    // Neck is neither mapped nor present as an object, so the lookup gives null instead of some
    // nearby bone.
    EXPECT_EQ(a.GetBoneTransform(HumanBodyBones::Neck), nullptr);
}

} // namespace
} // namespace animation_test
