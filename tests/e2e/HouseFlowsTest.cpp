// The House flows a player meets in the first minute, each played through the real content
// with the stick, the look axis and taps on the HUD buttons.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/LookAtIK.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/NullAudioBackend.hpp"
#include "platform/ui/Image.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;
using namespace house_test::routes;

namespace {

// Walks into the station's volume until its Use button shows.
bool WalkToTheStation(Player& p, float yaw) {
    // The turn comes first because the walk goes the way she faces. False means the button did not
    // show within 6 s.
    p.TurnTo(yaw);
    return p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0);
}

// The object must exist and carry Items, as neither is checked here.
Items& DataOf(GameObject* o) {
    return *o->GetComponent<Items>();
}

} // namespace

TEST(HouseFlows, TheCrosshairLightsUpOnTheBottle) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* crosshair = p.Hud("Crosshair");
    ASSERT_NE(crosshair, nullptr);
    auto* image = crosshair->GetComponent<Image>();
    // Looking away from the table first gives a known idle crosshair; without it the active sprite
    // below could have been there from the start.
    p.TurnTo(180.0f);
    EXPECT_EQ(image->Sprite, "crosshair") << "nothing of interest aimed at";
    p.TurnTo(0.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("PickUpButton"); }, 3.0));
    EXPECT_EQ(p.Label(), "Bottle");
    EXPECT_EQ(image->Sprite, "crosshair_active");
    EXPECT_GT(crosshair->transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(p.w.Log().ContainsSubstring("isPickable")) << "the crosshair's animator knows the parameter";
}

TEST(HouseFlows, AfterFillingTheBottleItIsPickedUpAgainFromWhereUseAppeared) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* bottle = p.Item("Bottle");
    // A part's visibility is read from whether the lookup finds it, so the milk is looked up again
    // after filling instead of reusing this pointer.
    GameObject* milk = p.Find("Bottle/Milk");
    EXPECT_EQ(milk, nullptr) << "an empty bottle shows no milk";
    ASSERT_TRUE(p.PickUpTheBottle());
    EXPECT_FALSE(p.Shown("PickUpButton"));
    ASSERT_TRUE(WalkToTheStation(p, 90.0f));
    // Remembered to prove that the second pick-up needs a turn of the view but no step.
    const glm::vec3 standing = p.mother->Position();
    p.Tap("ActionButton");
    EXPECT_TRUE(DataOf(bottle).isFull);
    EXPECT_EQ(p.Find("Bottle/Cap"), nullptr) << "the cap is off while filling";
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.hands->holdingObj; }, 6.0));
    // The hands are free before the station is done, so the milk and the cap are checked after
    // this extra wait.
    p.w.RunFor(1.2); // the station finishes
    EXPECT_NE(p.Find("Bottle/Milk"), nullptr) << "a full bottle shows its milk";
    EXPECT_NE(p.Find("Bottle/Cap"), nullptr);

    ASSERT_TRUE(p.LookFor("Bottle")) << "the bottle at the resting point is aimed at through the volume";
    EXPECT_LT(glm::distance(p.mother->Position(), standing), 0.05f) << "she has not moved";
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    EXPECT_TRUE(p.hands->holdingObj);
    EXPECT_EQ(bottle->transform().Parent(), &p.Find("Mother/Hands/Bottle")->transform());
}

// Leaves the station by losing the bottle instead of walking out: she still stands in the volume,
// yet the station and its button must go, because the station is there for the held item.
TEST(HouseFlows, ADropInsideTheMilkVolumeTakesItsUseButtonAway) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* bottle = p.Item("Bottle");
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_TRUE(WalkToTheStation(p, 90.0f));
    p.Tap("DropButton");
    // Checked right after the drop and again a second later, so the button neither lingers nor
    // comes back while she stands there.
    EXPECT_FALSE(p.Shown("ActionButton")) << "the station's Use goes with the station";
    EXPECT_EQ(p.Item("MilkStation"), nullptr);
    EXPECT_FALSE(p.hands->holdingObj);
    p.w.RunFor(1.0);
    EXPECT_LT(bottle->transform().Position().y, 0.3f) << "the bottle fell to the floor";
    EXPECT_FALSE(DataOf(bottle).isFull);
    EXPECT_FALSE(p.Shown("ActionButton"));
}

// Follows the Drop button through every change of hands: empty, holding the bottle, bottle in the
// station, holding it again, bottle given away, baby in her arms.
TEST(HouseFlows, DropIsOnScreenOnlyWhileSomethingIsHeldAndAnEmptyDropLeavesTheBabyAlone) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* bottle = p.Item("Bottle");
    EXPECT_FALSE(p.Shown("DropButton")) << "nothing held at start";
    ASSERT_TRUE(p.PickUpTheBottle());
    EXPECT_TRUE(p.Shown("DropButton"));
    ASSERT_TRUE(WalkToTheStation(p, 90.0f));
    p.Tap("ActionButton");
    // Two frames are enough for the button to go, well before the station's work is over.
    p.w.RunFrames(2);
    EXPECT_FALSE(p.Shown("DropButton")) << "the station has the bottle";
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.hands->holdingObj; }, 6.0));
    p.w.RunFor(1.2);
    EXPECT_NE(p.Item("MilkStation"), nullptr) << "the milk station stays open after a fill";
    ASSERT_TRUE(p.LookFor("Bottle"));
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    ASSERT_TRUE(p.hands->holdingObj);

    // To the baby in the living room, and give it the full bottle.
    ASSERT_TRUE(p.WalkThrough({{5.3f, -3.6f}, {2.6f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 4.0)) << "aim at the baby";
    GameObject* baby = p.Item("Baby");
    p.Tap("UseButton");
    EXPECT_EQ(bottle->transform().Parent(), &p.Find("Baby/Anchors/Bottle")->transform());
    EXPECT_FALSE(p.Shown("DropButton")) << "free hands";
    // Aiming at the baby matters for the next step: a drop with empty hands must not act on
    // whatever is under the crosshair.
    ASSERT_TRUE(p.LookFor("Baby")) << "the baby is aimed at with free hands";

    // The drop button is not on screen; its click must do nothing all the same.
    const glm::vec3 babyAt = baby->transform().Position();
    // Called directly, since a hidden button cannot be tapped.
    p.hands->DropThisObject();
    p.w.RunFor(0.5);
    EXPECT_EQ(bottle->transform().Parent(), &p.Find("Baby/Anchors/Bottle")->transform())
        << "the given bottle stays on the baby";
    // Exact equality on purpose: the baby must not be nudged at all during the half second.
    EXPECT_EQ(baby->transform().Position(), babyAt);

    ASSERT_TRUE(p.LookFor("Baby"));
    p.Tap("PickUpButton");
    // Long enough for a baby that slipped from her arms to reach the floor, which the height check
    // would then catch.
    p.w.RunFor(2.0);
    EXPECT_TRUE(p.hands->isBaby);
    EXPECT_TRUE(p.Shown("DropButton")) << "the baby in arms can be let go";
    EXPECT_GT(baby->transform().Position().y, 0.5f) << "the baby stays in her arms, above the floor";
    EXPECT_NEAR(
        glm::distance(baby->transform().Position(), p.Find("Mother/BabyHold")->transform().Position()), 0.0f,
        1e-3f);
}

// Washes two items in a row to show that the station opens again after its first use. The bottle
// is left behind in the bathroom, so her hands are free for the pacifier.
TEST(HouseFlows, TheWashStationWashesTheBottleAndThenThePacifier) {
    Player p;
    ASSERT_TRUE(p.Load());
    GameObject* bottle = p.Item("Bottle");
    GameObject* pacifier = p.Item("Pacifier");
    EXPECT_NE(p.Find("Bottle/Dirt"), nullptr) << "an unwashed bottle shows its smudges";
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_TRUE(p.WalkThrough(KitchenToBathroom)) << "through the door by the kitchen table";
    ASSERT_TRUE(WalkToTheStation(p, 90.0f));
    p.Tap("ActionButton");
    EXPECT_TRUE(DataOf(bottle).isWashed);
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.hands->holdingObj; }, 6.0));
    p.w.RunFor(1.2);
    EXPECT_EQ(p.Find("Bottle/Dirt"), nullptr) << "a washed bottle is clean";

    ASSERT_TRUE(p.WalkThrough(BathroomToLivingRoom));
    // Face takes a point on the floor plan, so the height is left out and x and z are passed.
    p.Face({pacifier->transform().Position().x, pacifier->transform().Position().z});
    p.PickUp("Pacifier");
    EXPECT_NE(p.Item("WashStation"), nullptr) << "a washable item opens the wash station again";

    ASSERT_TRUE(p.WalkThrough(LivingRoomToBathroom));
    // Fails if the station stays closed to a second item or keeps its Use button hidden.
    ASSERT_TRUE(WalkToTheStation(p, 90.0f)) << "the second wash is offered";
    p.Tap("ActionButton");
    EXPECT_TRUE(DataOf(pacifier).isWashed);
    ASSERT_TRUE(p.w.RunUntil([&] { return !p.hands->holdingObj; }, 6.0));
    p.w.RunFor(1.2);
    EXPECT_EQ(p.Find("Pacifier/Dirt"), nullptr);
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

// Loads the scene by hand instead of through Load, so that the sounds can be checked one frame
// after the baby appears.
TEST(HouseFlows, TheBabyBabblesFromTheStart) {
    Player p;
    // The cast yields null when the engine runs on another audio backend; the voices can be
    // inspected through the null backend alone.
    auto* audio = dynamic_cast<NullAudioBackend*>(&p.w.Engine().System<AudioSystem>().Backend());
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(p.w.Scenes().LoadScene("Gameplay"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Item("Baby") != nullptr; }, 5.0));
    p.w.Step();
    bool babbled = false;
    // Tries voice ids 1 to 127 and stops at the first coo or laugh. Ids without a voice give null
    // and are passed over, and either sound counts.
    for (VoiceId id = 1; id < 128 && !babbled; ++id)
        if (const auto* v = audio->Find(id)) babbled = v->Clip == "coo" || v->Clip == "laugh";
    EXPECT_TRUE(babbled) << "one of the baby's sounds plays on its first frame";
}

// With the camera behind her she turns her head where the player looks; walking takes the
// look away, and standing still brings it back.
TEST(HouseFlows, HerHeadFollowsTheViewWhileSheStandsAndNotWhileSheWalks) {
    Player p;
    ASSERT_TRUE(p.Load());
    auto* head = p.Find("Mother/Looks/Model")->GetComponent<LookAtIK>();
    ASSERT_NE(head, nullptr);
    // Compares addresses: the head must follow the camera's own look point, not another transform
    // at the same place.
    EXPECT_EQ(head->Target.Get(), &p.Find("Main Camera/Look Point")->transform());
    // The weight is compared with exactly 1 and 0, so each wait has to outlast the whole blend; a
    // fade that merely comes close would fail.
    p.w.RunFor(0.6);
    EXPECT_FLOAT_EQ(head->Weight, 1.0f);
    p.input->SetVirtualAxis("Vertical", 1.0f);
    p.w.RunFor(0.8);
    EXPECT_FLOAT_EQ(head->Weight, 0.0f) << "walking at 3 m/s";
    p.input->SetVirtualAxis("Vertical", 0.0f);
    p.w.RunFor(1.0);
    EXPECT_FLOAT_EQ(head->Weight, 1.0f);
}

// The character chosen in the menu is the one that walks the House.
TEST(HouseFlows, TheChosenNannyIsTheOnePlayed) {
    Player p;
    // Written before Load, so the scene comes up with this character.
    Prefs::Global().SetInt("Character", 1);
    ASSERT_TRUE(p.Load());
    EXPECT_FALSE(p.ActiveAt("Mother/Looks/Model"));
    ASSERT_TRUE(p.ActiveAt("Mother/Looks/Nanny"));
    // The chosen look must also be the first child, not just the active one.
    EXPECT_EQ(p.Find("Mother/Looks")->transform().Children().front()->gameObject().Name(), "Nanny");
    auto* nanny = p.Find("Mother/Looks/Nanny")->GetComponent<Animator>();
    p.input->SetVirtualAxis("Vertical", 1.0f);
    p.w.RunFrames(12);
    // Read while the stick is still held, 12 frames after the push, so it shows the animator
    // following her walk.
    EXPECT_GT(nanny->GetFloat("Forward"), 0.3f) << "her legs walk";
    EXPECT_TRUE(p.PickUpTheBottle()) << "and she plays as the mother would";
}
