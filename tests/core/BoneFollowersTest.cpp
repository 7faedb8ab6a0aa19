/*
 * Checks components that tie objects to a humanoid figure: one parents an item to a hand bone, one
 * glides an item onto that bone, and one fades the weight of an IK solver over time. The tests
 * share a figure whose bones are built under an animator's root. They set the component's fields,
 * start it by a direct call or a scene event, then step frames and compare transforms or weights
 * with the expected end state.
 */
#include "support/TestWorld.hpp"

#include "core/BoneFollowers.hpp"
#include "core/GameManager.hpp"
#include "platform/animation/HumanoidFigure.hpp"
#include "platform/reflect/EventList.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace Nook;
using testing_support::TestWorld;

namespace {

struct Figure {
    TestWorld w;
    GameObject* root;
    Animator* animator;
    // The root is moved off the origin after the bones are built, so a bone's world position
    // differs from its position relative to the root and a mix-up of the two would show.
    Figure() {
        root = &w.Create("Mother");
        animator = &root->AddComponent<Animator>();
        HumanoidFigure::Build(*root, FigureProportions::Adult());
        root->transform().SetPosition({2, 0, 1});
    }
    Transform* Hand() { return animator->GetBoneTransform(HumanBodyBones::RightHand); }
};

} // namespace

TEST(MakeBoneChild, AttachesUnderTheBonePosedByTheReferenceAndFindsThePlayersAnimator) {
    Figure f;
    auto& gm = f.w.Create("GM").AddComponent<GameManager>();
    gm.Player = &f.root->transform();
    GameObject& pose = f.w.Create("Pose");
    // The pose object has no parent, so its world position is also its local one; the same numbers
    // must come back as the bottle's local position under the hand.
    pose.transform().SetPosition({0.05f, 0.0f, 0.1f});
    GameObject& bottle = f.w.Create("Bottle");
    auto& c = bottle.AddComponent<MakeBoneChild>();
    // No animator is assigned here: with IsPlayer set it has to be found through the game
    // manager's Player, which is why that field is filled first.
    c.IsPlayer = true;
    c.PositionRef = &pose.transform();
    c.MakeChild();
    ASSERT_NE(f.Hand(), nullptr);
    EXPECT_EQ(bottle.transform().Parent(), f.Hand());
    EXPECT_EQ(c.m_Animator.Get(), f.animator) << "kept for later calls";
    EXPECT_NEAR(glm::distance(bottle.transform().LocalPosition(), glm::vec3(0.05f, 0.0f, 0.1f)), 0.0f, 1e-6f);
}

TEST(TransformPositionLerp, RampsOntoTheBoneAndTakesTheRootsRotation) {
    Figure f;
    f.root->transform().SetRotation(QuatFromEuler({0, 90, 0}));
    GameObject& item = f.w.Create("Item");
    item.transform().SetPosition({-5, 3, 0});
    auto& lerp = item.AddComponent<TransformPositionLerp>();
    lerp.m_Animator = f.animator;
    lerp.RotationOffset = {0, 0, 30};
    lerp.StartLerp(true);
    EXPECT_EQ(lerp.speed, 0.0f);
    f.w.Step();
    EXPECT_GT(glm::distance(item.transform().Position(), f.Hand()->Position()), 0.1f)
        << "the first frames glide";
    // With the step above this makes six frames, 6/60 = 0.1 s, comfortably past the 0.06 s at
    // which the item lands.
    f.w.RunFrames(5);
    EXPECT_NEAR(glm::distance(item.transform().Position(), f.Hand()->Position()), 0.0f, 1e-3f)
        << "lands once speed passes 60 (about 0.06 s)";
    const glm::quat expected = f.root->transform().Rotation() * QuatFromEuler({0, 0, 30});
    // A quaternion and its negative describe the same rotation, so the size of the dot product is
    // compared, not its sign.
    EXPECT_GT(std::abs(glm::dot(item.transform().Rotation(), expected)), 0.9999f);
    lerp.StartLerp(true);
    EXPECT_EQ(lerp.speed, 0.0f) << "a second start restarts the ramp";
    EXPECT_EQ(lerp.PositionLerpTimer, 0.0f);
}

TEST(TransformPositionLerp, ReparentingRules) {
    Figure f;
    GameObject& holder = f.w.Create("Holder");
    GameObject& item = f.w.Create("Item", &holder.transform());
    auto& lerp = item.AddComponent<TransformPositionLerp>();
    lerp.m_Animator = f.animator;
    lerp.MakeChild = true;
    // Stopping before any start has no parent to go back to, so the item must stay where it is.
    // The start that follows is what records the holder.
    lerp.StartLerp(false);
    EXPECT_EQ(item.transform().Parent(), &holder.transform()) << "no remembered parent: unchanged";
    lerp.StartLerp(true);
    EXPECT_EQ(item.transform().Parent(), &f.root->transform());
    lerp.StartLerp(false);
    EXPECT_EQ(item.transform().Parent(), &holder.transform()) << "back under the remembered parent";
    lerp.MakeChildOfBone = true;
    lerp.StartLerp(false);
    EXPECT_EQ(item.transform().Parent(), f.Hand()) << "the bone comes after the remembered parent";
}

TEST(LerpValue, FadesTheSolverWeightAndEndsExactlyOnTheTarget) {
    Figure f;
    auto& look = f.root->AddComponent<LookAtIK>();
    auto& body = f.root->AddComponent<FullBodyBipedIK>();
    auto& fader = f.w.Create("Fader").AddComponent<LerpValue>();
    fader.IK = &look;
    look.Weight = 1.0f;
    f.w.Step(); // the first pass uses the last frame's duration
    // The two numbers are the start and the end weight, applied to the solver in IK.
    fader.Lerp(1, 0);
    EXPECT_LT(look.Weight, 1.0f) << "the first pass runs at once";
    int frames = 0;
    // The limit of 100 frames ends the loop if the weight never reaches zero; the frame count
    // below then fails instead of the test hanging.
    while (look.Weight > 0.0f && frames < 100) {
        f.w.Step();
        ++frames;
    }
    EXPECT_EQ(look.Weight, 0.0f);
    // One pass already ran inside Lerp, so a fade of thirty passes needs 29 more frames.
    EXPECT_NEAR(frames, 29, 2) << "about the thirtieth frame at 60 fps";
    // A weight of 0.3 that was kept would give about 0.33 after the first pass. Starting from 0
    // gives 1/30, which is one frame of 1/60 s in a fade of half a second.
    body.Weight = 0.3f;
    fader.Lerp(&body);
    EXPECT_NEAR(body.Weight, 1.0f / 30.0f, 1e-4f) << "a fade in starts from 0";
    f.w.RunFor(1.0);
    EXPECT_EQ(body.Weight, 1.0f);
    fader.Unlerp(&body);
    f.w.RunFor(1.0);
    EXPECT_EQ(body.Weight, 0.0f);

    fader.Duration = 0.0f;
    look.Weight = 0.4f;
    fader.Lerp(&look);
    f.w.RunFor(0.5);
    EXPECT_EQ(look.Weight, 0.4f) << "a fade of no length changes nothing";
}

TEST(LerpValue, OverloadsResolveFromSceneEventsByTheSolverType) {
    Figure f;
    auto& body = f.root->AddComponent<FullBodyBipedIK>();
    body.Weight = 0.0f;
    auto& fader = f.w.Create("Fader").AddComponent<LerpValue>();
    EventList list;
    std::string error;
    // The solver is passed as a plain Component pointer, so the overload has to be chosen by the
    // object's actual type; the second call has two integers and must resolve to the start and end
    // overload.
    ASSERT_TRUE(list.AddCall(fader, "Lerp", {Arg::Of(static_cast<Component*>(&body))}, &error)) << error;
    ASSERT_TRUE(list.AddCall(fader, "Lerp", {Arg::Of(0), Arg::Of(1)}, &error)) << error;
    list.Invoke();
    f.w.RunFor(1.0);
    EXPECT_EQ(body.Weight, 1.0f);
}
