// Trigger volumes carried by animated bones: the footstep volumes ride on a figure's feet and
// must report touching the floor, which is a static collider.

#include "PhysicsFixtures.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_support;
using namespace physics_test;

namespace {

// The left leg swings forward and back once a second: the foot is down at the start and the
// end of the cycle and well off the floor in the middle.
constexpr const char* Kick = R"({"type": "AnimationClip", "Length": 1, "Loop": true, "Curves": [
    {"Bone": "LeftUpperLeg", "Rotations": [{"Time": 0, "Value": [0, 0, 0]}, {"Time": 0.5, "Value": [-50, 0, 0]},
                                           {"Time": 1, "Value": [0, 0, 0]}]}]})";
constexpr const char* Kicker = R"({"type": "AnimatorController",
    "Layers": [{"Name": "Base", "States": [{"Name": "Kick", "Clip": "Kick"}]}]})";

struct Walker {
    std::vector<std::string> journal;
    TestWorld w;
    GameObject* foot = nullptr;
    Transform* footBone = nullptr;

    explicit Walker(bool withBody) {
        w.Content().Write("assets/Kick.json", Kick);
        w.Content().Write("assets/Kicker.json", Kicker);
        Floor(w);
        GameObject& figure = w.Create("Figure");
        if (withBody) figure.AddComponent<Rigidbody>().IsKinematic = true;
        HumanoidFigure::Build(figure, FigureProportions::Adult());
        Animator& animator = figure.AddComponent<Animator>();
        LoadContext ctx;
        animator.Controller = w.Engine().Assets().Load<AnimatorController>("Kicker", ctx);
        EXPECT_TRUE(ctx.Errors().empty());
        footBone = animator.GetBoneTransform(HumanBodyBones::LeftFoot);
        // A sole a few millimetres into the floor while the foot is planted.
        foot = &w.Create("Sole", footBone);
        auto& box = foot->AddComponent<BoxCollider>();
        box.IsTrigger = true;
        box.Size = {0.1f, 0.06f, 0.2f};
        box.Center = {0, -0.04f, 0.03f};
        box.Refresh();
        foot->AddComponent<TriggerProbe>().Journal = &journal;
    }
};

} // namespace

TEST(AnimatedTrigger, FootVolumeTouchesAndLeavesTheStaticFloorAsTheLegSwings) {
    Walker f(true);
    std::vector<float> heightAt;
    for (int i = 0; i < 75; ++i) { // 1.5 s at 50 Hz
        f.w.Step(0.02);
        if (!f.journal.empty() && heightAt.size() < f.journal.size())
            heightAt.push_back(f.footBone->Position().y);
    }
    ASSERT_GE(f.journal.size(), 3u);
    EXPECT_EQ(f.journal[0], "Sole.Enter Floor");
    EXPECT_EQ(f.journal[1], "Sole.Exit Floor");
    EXPECT_EQ(f.journal[2], "Sole.Enter Floor");
    EXPECT_LT(heightAt[0], 0.08f) << "entered with the foot planted";
    EXPECT_GT(heightAt[1], heightAt[0]) << "left as the foot rose";
}

TEST(AnimatedTrigger, BoneVolumeWithoutABodyIsStaticAndNeverMeetsTheFloor) {
    // Static colliders never meet each other: a character needs a rigidbody for its feet to step.
    Walker f(false);
    f.w.RunFor(1.5, 0.02);
    EXPECT_TRUE(f.journal.empty());
}
