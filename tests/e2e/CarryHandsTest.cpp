// Her hands on what she carries, played: the bottle picked up from the kitchen table puts her
// right hand on it, and dropping it lets the hand go back to her side.

#include "e2e/HousePlayer.hpp"

#include "babycare/CarryHands.hpp"
#include "babycare/ItemChecker.hpp"
#include "platform/animation/Animator.hpp"

using namespace house_test;

TEST(CarryHands, TheBottleInHandHoldsHerRightHandOnItUntilItIsDropped) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* holds = p.Find("Mother/Holds");
    ASSERT_NE(holds, nullptr);
    auto* carry = holds->GetComponent<CarryHands>();
    auto* animator = p.Find("Mother/Looks/Model")->GetComponent<Animator>();
    Transform* hand = animator->GetBoneTransform(HumanBodyBones::RightHand);
    Transform* grip = &p.Find("Mother/Holds/Bottle/Right")->transform();
    ASSERT_TRUE(carry && hand);
    EXPECT_EQ(carry->Current(), nullptr);
    // Measured before anything is picked up, as the baseline for the checks below. Both transforms
    // are kept as pointers and their positions are read again each time, so the later distances
    // follow the hand and the grip as they move.
    const float freeGap = glm::distance(hand->Position(), grip->Position());

    ASSERT_TRUE(p.PickUpTheBottle());
    p.w.RunFrames(5);
    auto* bottleHold = p.Find("Mother/Holds/Bottle")->GetComponent<Nook::StateIK>();
    EXPECT_EQ(carry->Current(), bottleHold);
    // The weight is read through Body on the next line, so a hold without one has to end the test
    // here.
    ASSERT_TRUE(bottleHold->Body);
    EXPECT_EQ(bottleHold->Body->RightHand.PositionWeight, 1.0f);
    EXPECT_LT(glm::distance(hand->Position(), grip->Position()), 0.02f)
        << "the wrist is on its grip by the bottle";
    // Without this the closeness check above could pass for a hand that never moved: the gap has
    // to shrink from over 0.2 to under 0.02.
    EXPECT_GT(freeGap, 0.2f) << "a hand hanging at her side is far from it";

    // Dropping must undo both halves of the hold: no current hold on the carrier, and a weight of
    // 0 on the same hold object that had 1 while the bottle was carried.
    p.Tap("DropButton");
    p.w.RunFrames(5);
    EXPECT_EQ(carry->Current(), nullptr);
    EXPECT_EQ(bottleHold->Body->RightHand.PositionWeight, 0.0f);
    EXPECT_GT(glm::distance(hand->Position(), grip->Position()), 0.2f) << "the hand is back at her side";
}

TEST(CarryHands, TheBabyInHerArmsHoldsBothHandsUnderIt) {
    Player p;
    Prefs::Global().SetInt("Activity", 3); // level 4: the sleepy baby in its chair
    ASSERT_TRUE(p.Load());
    // Shows that the chosen level is the one running before the baby is picked up; the setting
    // counts from 0, so 3 gives level 4.
    ASSERT_EQ(ItemChecker::currentTask, "sleep");
    auto* carry = p.Find("Mother/Holds")->GetComponent<CarryHands>();
    auto* animator = p.Find("Mother/Looks/Model")->GetComponent<Animator>();
    p.Face({-3.0f, -3.6f});
    p.PickUp("Baby");
    p.w.RunFrames(5);
    EXPECT_EQ(carry->Current(), p.Find("Mother/Holds/Baby")->GetComponent<Nook::StateIK>());
    // Each hand is paired with its own grip, so one hand reaching its place cannot hide the other
    // missing.
    for (const auto& [bone, grip] : {std::pair{HumanBodyBones::RightHand, "Mother/Holds/Baby/Right"},
                                     std::pair{HumanBodyBones::LeftHand, "Mother/Holds/Baby/Left"}})
        EXPECT_LT(
            glm::distance(animator->GetBoneTransform(bone)->Position(), p.Find(grip)->transform().Position()),
            0.02f)
            << grip;
    // Carried on through the house, the hands stay on their grips.
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}}));
    // The bone is looked up and measured again after the walk, with the same 0.02 tolerance as
    // when she stood still.
    EXPECT_LT(glm::distance(animator->GetBoneTransform(HumanBodyBones::LeftHand)->Position(),
                            p.Find("Mother/Holds/Baby/Left")->transform().Position()),
              0.02f);
}
