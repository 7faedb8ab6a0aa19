// Her hands on what she carries, played: the bottle picked up from the kitchen table puts her
// right hand on it, and dropping it lets the hand go back to her side.

#include "e2e/HousePlayer.hpp"

#include "babycare/CarryHands.hpp"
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
    const float freeGap = glm::distance(hand->Position(), grip->Position());

    ASSERT_TRUE(p.PickUpTheBottle());
    p.w.RunFrames(5);
    auto* bottleHold = p.Find("Mother/Holds/Bottle")->GetComponent<Nook::StateIK>();
    EXPECT_EQ(carry->Current(), bottleHold);
    ASSERT_TRUE(bottleHold->Body);
    EXPECT_EQ(bottleHold->Body->RightHand.PositionWeight, 1.0f);
    EXPECT_LT(glm::distance(hand->Position(), grip->Position()), 0.02f)
        << "the wrist is on its grip by the bottle";
    EXPECT_GT(freeGap, 0.2f) << "a hand hanging at her side is far from it";

    p.Tap("DropButton");
    p.w.RunFrames(5);
    EXPECT_EQ(carry->Current(), nullptr);
    EXPECT_EQ(bottleHold->Body->RightHand.PositionWeight, 0.0f);
    EXPECT_GT(glm::distance(hand->Position(), grip->Position()), 0.2f) << "the hand is back at her side";
}
