/*
 * Exercises the player's hands: aiming at a target, picking it up, then dropping it, giving it to
 * the baby or, when the baby itself is carried, putting it down on a spot. Each test builds its
 * own House, points the camera, runs a frame so the manager updates its target and buttons, then
 * calls the operation and checks the object, the hands and the stations. Picking up is split in
 * time: the hands count as full at once, but the object is attached 0.1 s later. Several tests act
 * inside that gap, or while currObj names something other than the held object.
 */
#include "babycare/House.hpp"

#include <gtest/gtest.h>

using namespace babycare_test;

namespace {

// Reads the button's own active flag, so a hidden parent would not count.
bool Shown(const Button* b) {
    return b->gameObject().ActiveSelf();
}

} // namespace

// No frame is run here, so the hiding must already be done when House has been built.
TEST(PickableObjManager, FirstFrameHidesThePickUpAndUseButtonsButNotDrop) {
    House h;
    EXPECT_FALSE(Shown(h.pickUp));
    EXPECT_FALSE(Shown(h.use));
    EXPECT_TRUE(Shown(h.drop));
}

// What the aim shows for each state of the hands and kind of target.
struct AimCase {
    const char* Name;
    const char* Hands;  // "free", "item", "baby"
    const char* Target; // "pickable", "baby", "bed"
    bool PickUpShown;
    bool UseShown;
    bool Labelled; // the label shows the target's name and the crosshair lights up
};

class Aiming : public ::testing::TestWithParam<AimCase> {};

// Every case builds the cup, the bottle and the bed, and the parameters choose which one is held
// and which is aimed at. The sequence is aim, stay, then look away, so both the appearance and the
// removal of the buttons are covered.
TEST_P(Aiming, ShowsTheRightButtonOnlyWhileTheTargetIsAimedAt) {
    const AimCase& c = GetParam();
    House h;
    // Placed at x = 30 to stay clear of the targets. It shares the id "bottle" with the real
    // target, so only the object itself tells the two apart.
    GameObject& held = h.Item("Cup", "bottle", {30, 0, 0});
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    // A spot for the baby is recognised by the tag "Baby" and told apart by its object name, which
    // is what ends up in lookingAtKey.
    GameObject& bed = h.w.Create("bed");
    bed.SetTag("Baby");
    bed.transform().SetPosition({6, 1, 0});
    bed.AddComponent<BoxCollider>();
    if (std::string(c.Hands) == "item") h.Hold(held);
    if (std::string(c.Hands) == "baby") h.Hold(*h.baby);
    GameObject& target = std::string(c.Target) == "pickable" ? bottle
                         : std::string(c.Target) == "baby"   ? *h.baby
                                                             : bed;
    // Taken after the hold and before the aim, so the check below can show that aiming at the baby
    // did not replace it.
    GameObject* currBefore = h.hands->currObj.Get();

    h.AimAt(target);
    h.w.Step();
    EXPECT_EQ(Shown(h.pickUp), c.PickUpShown);
    EXPECT_EQ(Shown(h.use), c.UseShown);
    EXPECT_EQ(h.label->Content, c.Labelled ? target.Name() : " ");
    EXPECT_EQ(h.crosshair->GetBool("isPickable"), c.Labelled);
    // A second frame on the same target catches buttons that would show only on the frame the
    // target changes.
    h.w.Step();
    EXPECT_EQ(Shown(h.pickUp), c.PickUpShown) << "the buttons stay while the aim stays";
    EXPECT_EQ(Shown(h.use), c.UseShown);

    // Made into strings because comparing the const char* fields directly would compare addresses,
    // not text.
    const std::string hands = c.Hands, tgt = c.Target;
    if (hands == "free" && c.Labelled) {
        EXPECT_EQ(h.hands->currObj.Get(), &target);
    }
    // With an item in the hands the aimed baby is kept in its own field, and currObj goes on
    // naming the item.
    if (hands == "item" && tgt == "baby") {
        EXPECT_EQ(h.hands->baby.Get(), h.baby);
        EXPECT_EQ(h.hands->currObj.Get(), currBefore) << "the held item stays current";
        EXPECT_TRUE(h.w.Log().Contains("Raycast baby!!!!!!!!!!!!"));
    }
    if (tgt == "baby") {
        EXPECT_NE(h.hands->lookingAtKey, "bed");
    }
    // With the baby in the arms it is the other way round: currObj becomes the spot. Code that
    // needs the carried baby therefore cannot rely on currObj.
    if (hands == "baby" && tgt == "bed") {
        EXPECT_EQ(h.hands->lookingAtKey, "bed");
        EXPECT_EQ(h.hands->currObj.Get(), &bed);
    }

    h.AimAway();
    h.w.Step();
    EXPECT_FALSE(Shown(h.pickUp));
    EXPECT_FALSE(Shown(h.use));
    EXPECT_EQ(h.label->Content, " ") << "exactly one space once the aim has left";
    EXPECT_FALSE(h.crosshair->GetBool("isPickable"));
}

// Covers seven of the nine combinations; carrying the baby is paired with the bed alone.
INSTANTIATE_TEST_SUITE_P(HandsAndTargets, Aiming,
                         ::testing::Values(AimCase{"FreeHandsOnPickable", "free", "pickable", true, false,
                                                   true},
                                           AimCase{"FreeHandsOnBaby", "free", "baby", true, false, true},
                                           AimCase{"FreeHandsOnBed", "free", "bed", false, false, false},
                                           AimCase{"ItemOnPickable", "item", "pickable", false, false, false},
                                           AimCase{"ItemOnBaby", "item", "baby", false, true, true},
                                           AimCase{"ItemOnBed", "item", "bed", false, false, false},
                                           AimCase{"BabyOnBed", "baby", "bed", false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The bottle stands where the aiming cases find it, so the shortened range is the only reason it
// is missed. The limit is set before the first aimed frame, which keeps currObj null throughout.
TEST(PickableObjManager, AimingBeyondRayDistanceFindsNothing) {
    House h;
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.hands->rayDistance = 5.0f;
    h.AimAt(bottle);
    h.w.Step();
    EXPECT_FALSE(Shown(h.pickUp));
    EXPECT_EQ(h.hands->currObj.Get(), nullptr);
}

class PickUp : public ::testing::TestWithParam<const char*> {};

// Calls PickThisObject directly instead of using Hold, so the state during the 0.1 s wait can be
// checked as well as the state after it.
TEST_P(PickUp, PutsTheItemOnItsAnchorOnLayerNineWithPhysicsOff) {
    const std::string id = GetParam();
    House h;
    GameObject& item = h.Item("Thing", id, {0, 1, 0});
    // The id alone is passed to Item, so the baby flag is set to match. This object stands in for
    // the baby; h.baby is not used.
    h.Data(item).baby = id == "baby";
    // A turn of 40 degrees, so the identity rotation checked after attaching proves that the
    // rotation was reset.
    item.transform().SetEulerAngles({0, 40, 0});
    h.AimAt(item);
    h.w.Step();
    h.hands->PickThisObject();
    EXPECT_TRUE(h.hands->holdingObj) << "the hands count as full at once";
    ASSERT_EQ(h.hands->PickedItems.size(), 1u);
    EXPECT_EQ(h.hands->PickedItems[0].Get(), &item);
    EXPECT_EQ(h.hands->currentKey, id);
    EXPECT_TRUE(h.w.Log().Contains("PickThisObject() was invoked!"));
    // Stops one frame short of the delay and then runs two more to pass it. If Dt were 0.02 s, the
    // checks would fall at 0.08 s and 0.12 s.
    h.w.RunFor(0.1 - House::Dt);
    EXPECT_EQ(item.transform().Parent(), nullptr) << "still waiting out the 0.1 s";
    h.w.RunFor(2 * House::Dt);

    EXPECT_EQ(item.transform().Parent(), &h.handAnchor[id]->transform());
    EXPECT_EQ(item.transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(item.transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(item.Layer(), 9);
    EXPECT_EQ(item.transform().GetChild(0)->gameObject().Layer(), 9) << "descendants move too";
    EXPECT_FALSE(item.GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(h.w.Log().Contains("Holding Thing !"));
    auto* body = item.GetComponent<Rigidbody>();
    if (id == "baby") {
        EXPECT_TRUE(h.hands->isBaby);
        EXPECT_FALSE(h.arms->ActiveSelf()) << "the arms model is hidden while carrying";
        EXPECT_FALSE(body->IsKinematic) << "the baby's body is left as it was";
    } else {
        EXPECT_FALSE(h.hands->isBaby);
        EXPECT_TRUE(h.arms->ActiveSelf());
        EXPECT_TRUE(body->IsKinematic);
        EXPECT_FALSE(body->UseGravity);
    }
    // Half a second of simulation would show a body that still falls or drifts from its anchor.
    h.w.RunFor(0.5);
    EXPECT_EQ(item.transform().Position(), h.handAnchor[id]->transform().Position()) << "held still";
}

INSTANTIATE_TEST_SUITE_P(EveryId, PickUp, ::testing::ValuesIn(House::Ids));

// An id with no hand anchor is not refused: the object ends up without a parent at (0, 0, 0), and
// the hands still count as full.
TEST(PickableObjManager, PickUpOfAnUnknownIdLeavesItUnattachedAtTheOrigin) {
    House h;
    GameObject& item = h.Item("Sock", "sock", {0, 1, 0});
    h.Hold(item);
    EXPECT_TRUE(h.w.Log().Contains("Container not found!"));
    EXPECT_EQ(item.transform().Parent(), nullptr);
    EXPECT_EQ(item.transform().Position(), glm::vec3(0.0f));
    EXPECT_TRUE(h.hands->holdingObj);
}

// Which stations a picked item opens.
struct StationCase {
    // The first two are flags on the item, the last two the stations expected to be active after
    // the pick-up.
    bool Washable, CanBeFilled, WashShown, MilkShown;
};

class StationsOnPickUp : public ::testing::TestWithParam<StationCase> {};

TEST_P(StationsOnPickUp, OpenByTheItemsFlags) {
    const StationCase& c = GetParam();
    House h;
    GameObject& item = h.Item("Bottle", "bottle", {0, 1, 0});
    // Set before Hold, because the stations are opened during the pick-up.
    h.Data(item).washable = c.Washable;
    h.Data(item).canBeFilled = c.CanBeFilled;
    h.Hold(item);
    EXPECT_EQ(h.wash->ActiveSelf(), c.WashShown);
    EXPECT_EQ(h.milk->ActiveSelf(), c.MilkShown);
}

// The last case is the telling one: an item that can be filled but not washed opens neither
// station, so the milk station needs both flags.
INSTANTIATE_TEST_SUITE_P(Flags, StationsOnPickUp,
                         ::testing::Values(StationCase{false, false, false, false},
                                           StationCase{true, false, true, false},
                                           StationCase{true, true, true, true},
                                           StationCase{false, true, false, false}));

TEST(PickableObjManager, HeldItemsColliderDoesNotStopTheAim) {
    House h;
    GameObject& cup = h.Item("Cup", "bottle", {0, 1, -5});
    h.Hold(cup);
    // Taken off its anchor so it can be put in the ray's path. The manager still counts it as
    // held, since nothing was dropped.
    cup.transform().SetParent(nullptr);
    cup.transform().SetPosition({-3, 1, -7}); // right in front of the camera, on the way to the baby
    h.AimAt(*h.baby);
    h.w.Step();
    EXPECT_TRUE(Shown(h.use)) << "the ray passes the held item";
    EXPECT_EQ(h.hands->baby.Get(), h.baby);
}

// Follows one bottle through hold, drop and a second hold, so it also shows that a drop leaves the
// item and the hands ready for another pick-up.
TEST(PickableObjManager, DropGivesTheItemBackToPhysicsAndKeepsItOnLayerNine) {
    House h;
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Data(bottle).canBeFilled = true;
    int washExits = 0, milkExits = 0;
    auto* washEvents = h.wash->GetComponent<Nook::TriggerEvents>();
    washEvents->OnTriggerExitEvent.AddListener([&] { ++washExits; });
    h.milk->GetComponent<Nook::TriggerEvents>()->OnTriggerExitEvent.AddListener([&] { ++milkExits; });
    h.Hold(bottle);
    // Set on the wash station alone, so the two counters below differ: one leave event for wash,
    // none for milk, although both stations close.
    washEvents->hasEvents = true; // the mother stands in the wash volume
    const glm::vec3 heldAt = bottle.transform().Position();

    h.hands->DropThisObject();
    EXPECT_FALSE(h.wash->ActiveSelf());
    EXPECT_FALSE(h.milk->ActiveSelf());
    EXPECT_EQ(washExits, 1) << "the station's leave reactions run when the player was inside";
    EXPECT_EQ(milkExits, 0);
    EXPECT_EQ(bottle.transform().Parent(), nullptr);
    EXPECT_EQ(bottle.transform().Position(), heldAt) << "world pose kept";
    EXPECT_TRUE(bottle.GetComponent<BoxCollider>()->Enabled());
    auto* body = bottle.GetComponent<Rigidbody>();
    EXPECT_TRUE(body->UseGravity);
    EXPECT_FALSE(body->IsKinematic);
    // The layer is not restored on a drop, unlike giving, which puts the item back on layer 0. The
    // second pick-up below shows that layer 9 does not get in the way.
    EXPECT_EQ(bottle.Layer(), 9);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    EXPECT_FALSE(h.hands->holdingObj);
    // Free fall at 9.81 m/s² covers about 1.2 m in half a second, well past the 0.5 asked for.
    h.w.RunFor(0.5);
    EXPECT_LT(bottle.transform().Position().y, heldAt.y - 0.5f) << "it falls";

    h.Hold(bottle);
    EXPECT_EQ(bottle.transform().Parent(), &h.handAnchor["bottle"]->transform())
        << "picked up again as before";
    EXPECT_TRUE(body->IsKinematic);
}

// The drop has to release the carried baby while currObj names the bed. Acting on currObj would
// move the bed and leave the baby attached.
TEST(PickableObjManager, DropWhileCarryingTheBabyLetsTheBabyGo) {
    House h;
    GameObject& bed = h.w.Create("bed");
    bed.SetTag("Baby");
    bed.transform().SetPosition({6, 1, 0});
    bed.AddComponent<BoxCollider>();
    h.Hold(*h.baby);
    h.AimAt(bed);
    h.w.Step();
    ASSERT_EQ(h.hands->currObj.Get(), &bed);

    h.hands->DropThisObject();
    EXPECT_EQ(bed.transform().Position(), glm::vec3(6, 1, 0)) << "the spot is not touched";
    EXPECT_EQ(h.baby->transform().Parent(), nullptr);
    EXPECT_TRUE(h.baby->GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(h.hands->isBaby);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    EXPECT_TRUE(h.arms->ActiveSelf());
    h.w.Step();
    EXPECT_FALSE(Shown(h.use)) << "no spot offers itself once the baby is gone";
    // Using with empty hands must be harmless; the check is that no error is logged.
    h.hands->UseThisObject();
    EXPECT_EQ(h.w.Log().ErrorCount(), 0u);
}

// The sofa has the right tag but a name that matches no spot, so using it must change neither the
// hands nor the sofa.
TEST(PickableObjManager, ASpotWithAnotherNameKeepsTheBabyInArms) {
    House h;
    GameObject& sofa = h.w.Create("sofa");
    sofa.SetTag("Baby");
    sofa.transform().SetPosition({6, 1, 0});
    sofa.AddComponent<BoxCollider>();
    h.Hold(*h.baby);
    h.AimAt(sofa);
    h.w.Step();
    h.hands->UseThisObject();
    EXPECT_TRUE(h.hands->isBaby);
    EXPECT_TRUE(h.hands->holdingObj);
    EXPECT_EQ(h.baby->transform().Parent(), &h.handAnchor["baby"]->transform());
    EXPECT_EQ(sofa.transform().Parent(), nullptr);
}

// Giving each item: the baby's anchor, and whether the baby shows toy joy at once.
struct GiveCase {
    const char* Id;
    const char* Anchor;
    bool ToyJoy;
};

class Give : public ::testing::TestWithParam<GiveCase> {};

TEST_P(Give, AttachesTheItemToTheBabysAnchorAndAsksForAVerdict) {
    const GiveCase& c = GetParam();
    House h;
    // The same request is set for all five items. The plane and the train still bring toy joy, so
    // that reaction depends on the item given and not on whether it was asked for.
    ItemChecker::currentTask = "bear";
    GameObject& item = h.Item("Thing", c.Id, {0, 1, 0});
    h.Data(item).washable = true;
    h.Hold(item);
    ASSERT_TRUE(h.wash->ActiveSelf());
    int exits = 0;
    // Marks the player as inside the station. Without it, a count of zero exits would prove
    // nothing, as the leave reactions run only when the player was inside.
    h.wash->GetComponent<Nook::TriggerEvents>()->hasEvents = true;
    h.wash->GetComponent<Nook::TriggerEvents>()->OnTriggerExitEvent.AddListener([&] { ++exits; });
    h.GiveHeld();

    EXPECT_EQ(item.transform().Parent()->gameObject().Name(), c.Anchor);
    EXPECT_EQ(item.transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(item.Layer(), 0);
    EXPECT_EQ(item.transform().GetChild(0)->gameObject().Layer(), 0);
    EXPECT_TRUE(item.GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(item.GetComponent<Rigidbody>()->IsKinematic) << "physics comes back only when thrown away";
    ASSERT_EQ(h.checker->BabyObjects.size(), 1u);
    EXPECT_EQ(h.checker->BabyObjects[0].Get(), &item);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_FALSE(h.wash->ActiveSelf());
    EXPECT_EQ(exits, 0) << "giving hides the stations without their leave reactions";
    // A time of 0.0 means the coo starts with the giving itself, with no wait before it.
    EXPECT_EQ(h.FirstAt("sound coo1"), 0.0);
    EXPECT_EQ(h.babyBody->ActionPerforming == "ToyJoy", c.ToyJoy) << "toy joy comes before the verdict";
}

INSTANTIATE_TEST_SUITE_P(EveryItem, Give,
                         ::testing::Values(GiveCase{"bottle", "BabyBottle", false},
                                           GiveCase{"pacifier", "BabyPacifier", false},
                                           GiveCase{"plane", "BabyPlane", true},
                                           GiveCase{"train", "BabyTrain", true},
                                           GiveCase{"bear", "BabyBear", true}),
                         [](const auto& info) { return std::string(info.param.Id); });

// As with picking up, an unknown id is not refused. The item loses its parent and lands at the
// origin, yet the checker still records it as given.
TEST(PickableObjManager, GivingAnUnknownIdPutsItAtTheWorldOrigin) {
    House h;
    GameObject& sock = h.Item("Sock", "sock", {0, 1, 0});
    h.Hold(sock);
    h.GiveHeld();
    EXPECT_TRUE(h.w.Log().Contains("Position not found!"));
    EXPECT_EQ(sock.transform().Parent(), nullptr);
    EXPECT_EQ(sock.transform().Position(), glm::vec3(0.0f));
    EXPECT_EQ(h.checker->BabyObjects.size(), 1u);
}

// Goes through the two buttons' click events instead of calling the manager directly. The clicks
// carry no target, so each acts on what the last aimed frame found.
TEST(PickableObjManager, UseWithAnItemAimsAtTheBabyThroughTheButtons) {
    House h;
    GameObject& plane = h.Item("Plane", "plane", {0, 1, 0});
    h.AimAt(plane);
    h.w.Step();
    h.pickUp->OnClick.AddListener([&] { h.hands->PickThisObject(); });
    h.use->OnClick.AddListener([&] { h.hands->UseThisObject(); });
    h.pickUp->OnClick.Invoke();
    h.w.RunFor(0.2);
    h.AimAt(*h.baby);
    h.w.Step();
    ASSERT_TRUE(Shown(h.use));
    h.use->OnClick.Invoke();
    EXPECT_EQ(plane.transform().Parent(), &h.checker->planeToyContainer->transform());
}

// Putting the carried baby down on each spot.
struct SpotCase {
    // Spot is both the name given to the created object and the key by which the manager chooses
    // where the baby goes.
    const char* Spot;
    const char* Task;
    const char* Action;
    bool ArmsShown;
    int Counted; // tasks counted by the level-complete sequence, 5 s later
};

class PutBaby : public ::testing::TestWithParam<SpotCase> {};

// Spot and request vary together, to separate what the spot decides (anchor, action, arms) from
// what the request adds (the nap and the counted task).
TEST_P(PutBaby, PlacesTheBabyOnItsSpotAndFreesTheHands) {
    const SpotCase& c = GetParam();
    House h;
    ItemChecker::currentTask = c.Task;
    GameObject& spot = h.w.Create(c.Spot);
    spot.SetTag("Baby");
    spot.transform().SetPosition({6, 1, 0});
    spot.AddComponent<BoxCollider>();
    h.Hold(*h.baby);
    h.AimAt(spot);
    h.w.Step();
    h.hands->UseThisObject();

    // Any spot other than "bed" is expected on the chair, so a new kind of spot needs its own
    // branch here.
    GameObject* anchor =
        std::string(c.Spot) == "bed" ? h.checker->babyCrib.Get() : h.checker->babyChair.Get();
    EXPECT_EQ(h.baby->transform().Parent(), &anchor->transform());
    EXPECT_EQ(h.baby->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(h.babyBody->ActionPerforming, c.Action);
    // True just for the bed with the request "sleep". The bed with "bottle" plays the same sleep
    // action, but the baby stays on layer 0 and can be picked up again.
    EXPECT_EQ(h.arms->ActiveSelf(), c.ArmsShown);
    // Put to bed for the nap asked for, it is left to sleep, out of the crosshair's reach.
    const bool nap = c.Counted == 1;
    EXPECT_EQ(h.baby->Layer(), nap ? platform::Physics::IgnoreRaycastLayer : 0);
    EXPECT_TRUE(h.baby->GetComponent<BoxCollider>()->Enabled());
    EXPECT_TRUE(h.w.Log().Contains(std::string("BLEH! ") + c.Spot));
    EXPECT_FALSE(h.hands->isBaby);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    EXPECT_EQ(h.hands->baby.Get(), h.baby);

    h.AimAt(*h.baby);
    h.w.Step();
    EXPECT_EQ(Shown(h.pickUp), !nap) << "the placed baby can be picked up again, unless asleep";

    // Runs just past the 5 s sequence, so a task counted or a failure reported late would show up
    // too.
    h.w.RunFor(5.1);
    EXPECT_EQ(h.tasks->TaskCompleted, c.Counted);
    EXPECT_EQ(h.w.Log().Contains("level complete"), c.Counted == 1);
    EXPECT_FALSE(h.w.Log().Contains("level failed")) << "only the bed with the request \"sleep\" checks";
    EXPECT_EQ(h.failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Spots, PutBaby,
                         ::testing::Values(SpotCase{"bed", "sleep", "sleep", false, 1},
                                           SpotCase{"bed", "bottle", "sleep", false, 0},
                                           SpotCase{"chair", "sleep", "baby_sit", true, 0}),
                         [](const auto& info) {
                             return std::string(info.param.Spot) + "_" + info.param.Task;
                         });

// The aim moves to the bed between the pick-up call and the attaching, so the wait must go on with
// the baby it started with and not with what is aimed at when it ends.
TEST(PickableObjManager, AimingAtASpotDuringThePickUpWaitStillAttachesTheBaby) {
    House h;
    GameObject& bed = h.w.Create("bed");
    bed.SetTag("Baby");
    bed.transform().SetPosition({6, 1, 0});
    bed.AddComponent<BoxCollider>();
    // Sets the target by hand, so the pick-up starts without an aimed frame.
    h.hands->currObj = h.baby;
    h.hands->PickThisObject();
    h.AimAt(bed);
    h.w.RunFor(0.15);
    EXPECT_EQ(h.baby->transform().Parent(), &h.handAnchor["baby"]->transform());
    EXPECT_EQ(bed.transform().Parent(), nullptr);
    EXPECT_EQ(h.hands->lookingAtKey, "bed");
}

// A drop with nothing in the hands, in each state that leaves currObj pointing somewhere.
class DropWithFreeHands : public ::testing::TestWithParam<const char*> {};

// Free hands do not mean an empty currObj: it may name the baby under the aim or the bottle just
// given. A drop that trusted it would pull the bottle off the baby or alter the baby's body.
TEST_P(DropWithFreeHands, ChangesNothing) {
    const std::string before = GetParam();
    House h;
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Data(bottle).canBeFilled = true;
    int exits = 0;
    h.wash->GetComponent<Nook::TriggerEvents>()->OnTriggerExitEvent.AddListener([&] { ++exits; });
    if (before == "aimingAtTheBaby") {
        h.AimAt(*h.baby);
        h.w.Step();
        ASSERT_EQ(h.hands->currObj.Get(), h.baby);
    } else { // the bottle was given; the stations it opened are shown again by a scene
        h.Hold(bottle);
        h.GiveHeld();
        h.wash->SetActive(true);
        h.milk->SetActive(true);
        ASSERT_EQ(h.hands->currObj.Get(), &bottle);
    }
    // After a give, the player also counts as inside the wash station, so a leave reaction fired
    // by mistake would be counted.
    h.wash->GetComponent<Nook::TriggerEvents>()->hasEvents = before == "afterAGive";
    GameObject* target = h.hands->currObj.Get();
    Transform* parent = target->transform().Parent();
    const glm::vec3 at = target->transform().Position();
    auto* body = target->GetComponent<Rigidbody>();
    // Both flags are compared with their values before the drop, because the two starting states
    // need not agree on them.
    const bool kinematic = body->IsKinematic, gravity = body->UseGravity;

    h.hands->DropThisObject();
    h.w.RunFor(0.5);
    EXPECT_EQ(target->transform().Parent(), parent) << "a given item stays on the baby";
    EXPECT_EQ(target->transform().Position(), at);
    EXPECT_EQ(body->IsKinematic, kinematic);
    EXPECT_EQ(body->UseGravity, gravity);
    EXPECT_EQ(h.wash->ActiveSelf(), before == "afterAGive") << "the stations are left alone";
    EXPECT_EQ(h.milk->ActiveSelf(), before == "afterAGive");
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_FALSE(h.hands->isBaby);
}

INSTANTIATE_TEST_SUITE_P(States, DropWithFreeHands, ::testing::Values("aimingAtTheBaby", "afterAGive"));

// An empty drop must leave no trace on the baby's body. Two seconds of simulation give a body
// wrongly handed back to physics time to fall away from the anchor.
TEST(PickableObjManager, TheBabyPickedUpAfterAnEmptyDropStaysInTheArms) {
    House h;
    h.AimAt(*h.baby);
    h.w.Step();
    h.hands->DropThisObject();
    h.Hold(*h.baby);
    h.w.RunFor(2.0);
    EXPECT_EQ(h.baby->transform().Parent(), &h.handAnchor["baby"]->transform());
    EXPECT_NEAR(glm::distance(h.baby->transform().Position(), h.handAnchor["baby"]->transform().Position()),
                0.0f, 1e-4f)
        << "the baby does not fall out of the arms";
}

// The hands count as full from the pick-up call, so the drop is accepted although nothing is
// attached yet. The pending attach must then do nothing when its 0.1 s run out.
TEST(PickableObjManager, ADropDuringThePickUpWaitLeavesTheObjectWhereItIs) {
    House h;
    // Starts about 3.2 from the origin. Falling for 0.3 s moves it by less than half a metre, so
    // the distance check below fails only if it was snapped there.
    GameObject& plane = h.Item("Plane", "plane", {3, 1, 0});
    h.hands->currObj = &plane;
    h.hands->PickThisObject();
    h.hands->DropThisObject();
    h.w.RunFor(0.3);
    EXPECT_EQ(plane.transform().Parent(), nullptr);
    EXPECT_GT(glm::distance(plane.transform().Position(), glm::vec3(0.0f)), 0.5f)
        << "not snapped to the world origin when the wait ends";
    EXPECT_TRUE(plane.GetComponent<BoxCollider>()->Enabled());
    EXPECT_FALSE(plane.GetComponent<Rigidbody>()->IsKinematic);
    EXPECT_FALSE(h.hands->holdingObj);
}
