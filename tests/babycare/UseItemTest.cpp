/*
 * Drives a wash or milk station through its work: an item leaves the hands, glides to a target
 * point, pauses there, glides on to a resting point and is let go. The tests build a house first
 * and a station in it, put an item in the hands with Hold, call Wash and let simulated time run.
 * Hands and station share the state of the item, so both sides are checked along with the water
 * and the cap. Refused items, a station hidden in the middle of its work and the drop button that
 * follows the hands are covered too.
 */
#include "babycare/House.hpp"

#include "babycare/ShowWhileHolding.hpp"
#include "babycare/UseItem.hpp"
#include "platform/render/ParticleSystem.hpp"

#include <gtest/gtest.h>

using namespace babycare_test;

namespace {

// A station with its water effect, its glide points and (for milk) the bottle's cap.
struct Station {
    GameObject* root;
    UseItem* use;
    ParticleSystem* fx;
    GameObject* trigger;
    GameObject* cap;

    // The two flags are independent, so one station can wash and fill; lerp is the length of a
    // glide in seconds. The fields are plain pointers to objects of the house's world, so the
    // House has to be declared before the Station and outlive it.
    Station(House& h, bool washes, bool fills, float lerp = 1.0f) {
        GameObject& root = h.w.Create(washes ? "Sink" : "MilkTap");
        this->root = &root;
        root.transform().SetPosition({20, 0, 0});
        GameObject& fxObj = h.w.Create("Water", &root.transform());
        fx = &fxObj.AddComponent<ParticleSystem>();
        fx->PlayOnAwake = false;
        // Hidden from the start, so finding it active later shows that the station turned it on.
        fxObj.SetActive(false);
        trigger = &h.w.Create("Trigger", &root.transform());
        cap = &h.w.Create("Cap");
        GameObject& target = h.w.Create("Target", &root.transform());
        target.transform().SetLocalPosition({0, 1, 0});
        GameObject& final = h.w.Create("Final", &root.transform());
        final.transform().SetLocalPosition({1, 0.8f, 0});
        use = &root.AddComponent<UseItem>();
        use->washStation = washes;
        use->milkStation = fills;
        use->washTrigger = trigger;
        use->runningWaterFx = fx;
        use->target = &target.transform();
        use->finalPos = &final.transform();
        use->bottleCap = cap;
        use->lerpDuration = lerp;
        // Gives the new components a frame before a test calls Wash.
        h.w.Step();
    }
};

// World positions of the two glide points. The root stands at x = 20 without turn or scale, so the
// local offsets (0, 1, 0) and (1, 0.8, 0) become (20, 1, 0) and (21, 0.8, 0). Moving the root or a
// point in Station means changing these as well.
const glm::vec3 TargetAt{20, 1, 0};
const glm::vec3 FinalAt{21, 0.8f, 0};

} // namespace

// One item that a station must turn down. Washes and Fills configure the station, the next four
// flags go to the item, and Error is the text expected on screen. The cases fill the fields by
// position and six bools stand in a row, so a reordered field would still compile but test
// something else.
struct RefusalCase {
    const char* Name;
    bool Washes, Fills;
    bool Washable, CanBeFilled, Washed, Toy;
    const char* Error;
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ShowsTheErrorAndKeepsTheItemInHerHands) {
    const RefusalCase& c = GetParam();
    House h;
    Station s(h, c.Washes, c.Fills);
    GameObject& item = h.Item("Thing", "bottle", {0, 1, 0});
    Items& d = h.Data(item);
    d.washable = c.Washable;
    d.canBeFilled = c.CanBeFilled;
    d.isWashed = c.Washed;
    d.isToy = c.Toy;
    h.Hold(item);
    // Holding gives the item a parent; the pointer is kept to show that a refusal leaves it in
    // place.
    Transform* container = item.transform().Parent();
    ASSERT_NE(container, nullptr);
    s.use->Wash();
    // Leaves time for a glide or release started by mistake to show before the checks.
    h.w.RunFor(1.0);
    EXPECT_EQ(h.Error(), c.Error);
    EXPECT_EQ(item.transform().Parent(), container) << "let go of, it would hang at the station";
    EXPECT_FALSE(item.GetComponent<BoxCollider>()->Enabled()) << "still held";
    EXPECT_TRUE(h.hands->holdingObj);
    EXPECT_EQ(h.hands->PickedItems.size(), 1u);
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf());
    EXPECT_EQ(d.isFull, false);
    // Compared with the value of the case, as WashAlreadyWashed starts with the flag set.
    EXPECT_EQ(d.isWashed, c.Washed);
}

// Each toy case has the flag its station asks for, washable at the sink and canBeFilled at the
// tap, so only isToy can cause the refusal. Name becomes the suffix of the test's name, where
// GoogleTest accepts only letters, digits and underscores, without duplicates.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(RefusalCase{"WashNotWashable", true, false, false, true, false, false, "Oops!"},
                      RefusalCase{"WashAlreadyWashed", true, false, true, true, true, false, "Oops!"},
                      RefusalCase{"WashToy", true, false, true, false, false, true, "Can't wash this!"},
                      RefusalCase{"MilkNotFillable", false, true, true, false, false, false, "Oops!"},
                      RefusalCase{"MilkToy", false, true, false, true, false, true, "Can't Fill this!"}),
    [](const auto& info) { return std::string(info.param.Name); });

// With a glide of 1 s the item reaches the target at 1 s, waits until 3 s and rests at about 4 s.
// The checks come at 0.5, 1.1, 4.1 and 5.1 s, so a change to the glide or pause means moving them
// too.
TEST(UseItem, WashMarksTheItemAtOnceGlidesItAndFreesTheHands) {
    House h;
    Station s(h, true, false, 1.0f);
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    GameObject& shine = h.w.Create("Shine", &bottle.transform());
    auto& shineAnim = shine.AddComponent<Animator>();
    // Off beforehand, so that finding it on after Wash shows the station reached it through the
    // item's data.
    shineAnim.SetEnabled(false);
    Items& d = h.Data(bottle);
    d.washable = true;
    d.item = &shine;
    h.Hold(bottle);
    const glm::vec3 start = bottle.transform().Position();

    s.use->Wash();
    EXPECT_TRUE(d.isWashed) << "set before the item reaches the sink";
    EXPECT_TRUE(shineAnim.Enabled());
    EXPECT_TRUE(s.fx->gameObject().ActiveSelf());
    EXPECT_TRUE(s.fx->IsEmitting());
    EXPECT_TRUE(h.w.Log().Contains("At wash station"));
    h.w.RunFor(0.5);
    const glm::vec3 half = bottle.transform().Position();
    EXPECT_NEAR(glm::length(half - glm::mix(start, TargetAt, 0.5f)), 0.0f, 0.1f)
        << "half way after half the glide";
    h.w.RunFor(0.6);
    EXPECT_NEAR(glm::length(bottle.transform().Position() - TargetAt), 0.0f, 1e-3f);
    EXPECT_EQ(bottle.transform().LocalRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(h.hands->holdingObj) << "the station still holds it";
    h.w.RunFor(3.0); // 2 s pause and the 1 s glide to the resting point
    EXPECT_EQ(bottle.transform().Position(), FinalAt);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    // The hands are freed before the station tidies up: at 4.1 s the trigger is still active, and
    // it closes within the next second.
    EXPECT_TRUE(s.trigger->ActiveSelf());
    h.w.RunFor(1.0);
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf());
    EXPECT_FALSE(s.trigger->ActiveSelf()) << "a wash closes the wash trigger";
    EXPECT_EQ(s.use->item.Get(), nullptr);
    EXPECT_EQ(bottle.Layer(), 9);
    // Gravity does not move a kinematic body, so the item stays at the resting point, with the
    // collider that was off in the hands on again.
    EXPECT_TRUE(bottle.GetComponent<Rigidbody>()->IsKinematic);
    EXPECT_TRUE(bottle.GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(h.Error(), "");
}

TEST(UseItem, FillingHidesTheCapMarksTheBottleFullAndLeavesTheTriggerAlone) {
    House h;
    Station s(h, false, true, 1.0f);
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).canBeFilled = true;
    h.Hold(bottle);
    s.use->Wash();
    EXPECT_TRUE(h.Data(bottle).isFull);
    EXPECT_FALSE(h.Data(bottle).isWashed);
    EXPECT_FALSE(s.cap->ActiveSelf());
    EXPECT_TRUE(h.w.Log().Contains("At milk station"));
    // Covers two glides of 1 s, the 2 s pause and the tidying up after them.
    h.w.RunFor(5.1);
    EXPECT_TRUE(s.cap->ActiveSelf());
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf());
    EXPECT_TRUE(s.trigger->ActiveSelf());
    EXPECT_EQ(bottle.transform().Position(), FinalAt);
    EXPECT_FALSE(h.hands->holdingObj);
}

TEST(UseItem, AWashedBottleCanBeFilledAndPickedUpAgainFromTheRestingPoint) {
    House h;
    Station sink(h, true, false);
    Station tap(h, false, true);
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Data(bottle).canBeFilled = true;
    h.Hold(bottle);
    sink.use->Wash();
    // Lets the sink finish and forget the bottle before it is held again.
    h.w.RunFor(5.1);
    h.Hold(bottle);
    EXPECT_EQ(bottle.transform().Parent(), &h.handAnchor["bottle"]->transform());
    tap.use->Wash();
    h.w.RunFor(5.1);
    EXPECT_TRUE(h.Data(bottle).isWashed);
    EXPECT_TRUE(h.Data(bottle).isFull);
    EXPECT_EQ(h.Error(), "");
}

TEST(UseItem, AFilledBottleCanStillBeWashed) {
    House h;
    Station station(h, true, true);
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Data(bottle).canBeFilled = true;
    // Already full, so isFull could not tell which kind of work ran; isWashed can.
    h.Data(bottle).isFull = true;
    h.Hold(bottle);
    station.use->Wash();
    EXPECT_TRUE(h.Data(bottle).isWashed) << "washing comes first at a station that does both";
}

// Two glides of 3 s and the 2 s pause would take 8 s, yet the bottle must be at rest and the hands
// free by 5 s. The log has to mention lerpDuration, so the cut does not pass silently.
TEST(UseItem, ATooLongGlideIsCutSoTheHandsAreFreedWithinTheHold) {
    House h;
    Station s(h, true, false, 3.0f);
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Hold(bottle);
    s.use->Wash();
    h.w.RunFor(5.0);
    EXPECT_EQ(bottle.transform().Position(), FinalAt);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_TRUE(h.w.Log().ContainsSubstring("lerpDuration"));
}

// Empty hands are not a refusal, so no error text may appear.
TEST(UseItem, WashWithEmptyHandsDoesNothing) {
    House h;
    Station s(h, true, false);
    s.use->Wash();
    h.w.RunFor(0.5);
    EXPECT_EQ(h.Error(), "");
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf());
}

// A drop or a give while a station works: the station is hidden, and its work must not be
// left half-done (cap off, water running, the item falling out of the sink or given from afar).
struct InterruptCase {
    const char* Name;
    bool Washes;
    // True ends the work by giving to the baby, false by dropping.
    bool Give;
};

class Interrupted : public ::testing::TestWithParam<InterruptCase> {};

TEST_P(Interrupted, HidingTheStationFinishesItsWorkAtOnce) {
    const InterruptCase& c = GetParam();
    House h;
    // Passing the flag and its negation makes the station exactly one of the two kinds. Its root
    // then goes into the matching field of the environment, and the drop or give is expected to
    // hide that root.
    Station s(h, c.Washes, !c.Washes);
    (c.Washes ? h.env->WashStation : h.env->MilkStation) = s.root;
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Data(bottle).canBeFilled = true;
    h.Hold(bottle);
    s.use->Wash();
    // Half of the first 1 s glide, so the bottle is still on its way to the target when the
    // interruption comes.
    h.w.RunFor(0.5);
    ASSERT_TRUE(s.fx->gameObject().ActiveSelf());

    if (c.Give) {
        h.hands->baby = h.baby;
        h.hands->UseThisObject();
    } else {
        h.hands->DropThisObject();
    }
    EXPECT_FALSE(s.root->ActiveSelf());
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf()) << "the water is off";
    EXPECT_TRUE(s.cap->ActiveSelf()) << "the cap is back on";
    EXPECT_EQ(s.use->item.Get(), nullptr);
    EXPECT_TRUE(c.Washes ? h.Data(bottle).isWashed : h.Data(bottle).isFull);
    EXPECT_FALSE(h.hands->holdingObj);
    EXPECT_TRUE(h.hands->PickedItems.empty());
    EXPECT_TRUE(h.checker->BabyObjects.empty()) << "nothing is given from the station";
    // A bottle let fall instead of placed would have moved away within this second.
    h.w.RunFor(1.0);
    EXPECT_EQ(bottle.transform().Position(), FinalAt) << "left at the resting point, not dropped";
    // With no parent, neither the hidden station nor a hand anchor carries the bottle any more.
    EXPECT_EQ(bottle.transform().Parent(), nullptr);

    s.root->SetActive(true);
    h.w.RunFor(0.5);
    EXPECT_FALSE(s.fx->gameObject().ActiveSelf()) << "opening the station again starts nothing";
    h.Hold(bottle);
    EXPECT_EQ(bottle.transform().Parent(), &h.handAnchor["bottle"]->transform()) << "and it can be picked up";
}

INSTANTIATE_TEST_SUITE_P(StationAndButton, Interrupted,
                         ::testing::Values(InterruptCase{"DropAtTheWash", true, false},
                                           InterruptCase{"GiveAtTheWash", true, true},
                                           InterruptCase{"DropAtTheMilk", false, false},
                                           InterruptCase{"GiveAtTheMilk", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The drop button is on screen exactly while there is something in the hands to drop.
TEST(ShowWhileHolding, ShowsTheDropButtonOnlyWhileSomethingIsInTheHands) {
    House h;
    Station s(h, true, false);
    h.env->WashStation = s.root;
    // Switched on by hand, so the first check shows that the component hides it.
    h.drop->gameObject().SetActive(true);
    // Placed on an object of its own, so hiding the button does not also switch off the component
    // that has to show it again.
    h.w.Create("DropSwitch").AddComponent<ShowWhileHolding>().Target = &h.drop->gameObject();
    // Runs a frame before each look, so the component can react to the change just made.
    auto shown = [&] {
        h.w.Step();
        return h.drop->gameObject().ActiveSelf();
    };
    EXPECT_FALSE(shown()) << "free hands";
    GameObject& bottle = h.Item("Bottle", "bottle", {0, 1, 0});
    h.Data(bottle).washable = true;
    h.Hold(bottle);
    EXPECT_TRUE(shown()) << "an item in hand";
    s.use->Wash();
    // The hands still count as full while a station works, as the wash test checks with
    // holdingObj, so that flag alone cannot decide whether the button shows.
    EXPECT_FALSE(shown()) << "the station has it";
    h.w.RunFor(5.1);
    EXPECT_FALSE(shown()) << "the station put it down";
    h.Hold(bottle);
    s.use->Wash(); // already washed: "Oops!", the item hangs and the hands still count as full
    EXPECT_TRUE(shown()) << "a drop is the way out of a refused item";
    h.hands->DropThisObject();
    EXPECT_FALSE(shown());
    h.Hold(*h.baby);
    EXPECT_TRUE(shown()) << "the baby in arms";
}
