/*
 * Loads a small nursery from JSON and plays one task through it: pick up the bottle, wash it, pick
 * it up again, ask for it and give it to the baby. Player actions go through button events, which
 * call components by the names written in the JSON, so a renamed component, operation or object
 * path breaks the run here. The steps depend on each other: washing needs the bottle in the hands,
 * and giving needs both a held bottle and the aim on the baby. The waits between them let the
 * timed sequences finish.
 */
#include "support/TestWav.hpp"
#include "support/TestWorld.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "player/HumanoidBehavior.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The baby-care components as a scene file wires them, buttons calling operations by name.
const char* const Nursery = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [{"type": "Camera"}]},
  {"name": "Mother", "tag": "Player", "position": [40, 0, 0],
   "components": [{"type": "Nook::ControllerInputManager"}],
   "children": [{"name": "Arms"}, {"name": "BottleHand", "position": [0, 1, 0.3]}]},
  {"name": "GameManager", "components": [{"type": "Nook::GameManager", "Player": "Mother", "playerArms": "Mother/Arms"}]},
  {"name": "Hud", "children": [
    {"name": "PickUpBtn", "components": [{"type": "Button", "onClick": [
      {"target": "Interaction", "component": "PickableObjManager", "operation": "PickThisObject"}]}]},
    {"name": "UseBtn", "components": [{"type": "Button", "onClick": [
      {"target": "Interaction", "component": "PickableObjManager", "operation": "UseThisObject"}]}]},
    {"name": "WashBtn", "components": [{"type": "Button", "onClick": [
      {"target": "Sink", "component": "UseItem", "operation": "Wash"}]}]},
    {"name": "TaskBtn", "components": [{"type": "Button", "onClick": [
      {"target": "Baby", "component": "ItemChecker", "operation": "AssignTask", "args": ["bottle"]},
      {"target": "Baby", "component": "ItemChecker", "operation": "ShowBabyCloud", "args": [true]}]}]},
    {"name": "ObjName", "components": [{"type": "Text", "Text": " "}]}]},
  {"name": "Interaction", "components": [{"type": "PickableObjManager", "bottleContainer": "Mother/BottleHand",
    "pickUpBtn": "Hud/PickUpBtn", "useBtn": "Hud/UseBtn", "objName": "Hud/ObjName", "rayDistance": 30}]},
  {"name": "Bottle", "tag": "Pickable", "position": [0, 1, 0], "components": [
    {"type": "Rigidbody", "UseGravity": false}, {"type": "BoxCollider", "Size": [0.4, 0.4, 0.4]},
    {"type": "Items", "id": "bottle", "washable": true, "canBeFilled": true}]},
  {"name": "WashStation", "active": false, "components": [{"type": "Nook::TriggerEvents"}]},
  {"name": "MilkStation", "active": false, "components": [{"type": "Nook::TriggerEvents"}]},
  {"name": "Environment", "components": [{"type": "Nook::InstanceManager",
    "WashStation": "WashStation", "MilkStation": "MilkStation"},
    {"type": "Nook::ActivityManager", "Activity": [{"LevelIndex": 0, "m_Activity": "Feed"}]},
    {"type": "EventTriggers", "OnStartEvent": [
      {"target": "Environment", "component": "Nook::ActivityManager", "operation": "NextActivity"}]}]},
  {"name": "Feed", "components": [{"type": "Nook::Activity", "TaskManager": "Feed/Tasks", "Cash": 50}],
   "children": [{"name": "Tasks", "components": [{"type": "TaskManager", "TaskRequired": 1,
     "OnAllTaskcomplete": [{"target": "Feed", "component": "Nook::Activity", "operation": "ActivityComplete"}]}]}]},
  {"name": "Sink", "position": [20, 0, 0], "components": [{"type": "UseItem", "washStation": true,
    "lerpDuration": 1, "target": "Sink/Target", "finalPos": "Sink/Final", "washTrigger": "WashStation"}],
   "children": [{"name": "Target", "position": [0, 1, 0]}, {"name": "Final", "position": [1, 0.8, 0]}]},
  {"name": "Baby", "tag": "UseObject", "position": [-6, 1, 0], "components": [
    {"type": "Rigidbody", "IsKinematic": true}, {"type": "BoxCollider"},
    {"type": "Items", "id": "baby", "baby": true},
    {"type": "AudioSource", "PlayOnAwake": false},
    {"type": "Nook::HumanoidBehavior", "CharacterName": "Baby"},
    {"type": "Nook::ActionTrigger", "Behavior": "Baby"},
    {"type": "ItemChecker", "bottleContainer": "Baby/BottleSpot", "thinkingCloud": "Baby/Cloud",
     "cooSound1": "coo", "happySound": "happy", "crySound": "cry"},
    {"type": "PlayRandomSound", "audiosos": "Baby", "babySounds": ["coo"]}],
   "children": [{"name": "BottleSpot", "position": [0, 0.3, 0.1]}, {"name": "Cloud", "active": false}]}
]})";

} // namespace

TEST(NurseryScene, WashTheBottleAndFeedTheBabyThroughTheScenesButtons) {
    testing_support::TestWorld w;
    w.WriteScene("Nursery", Nursery);
    // These are the sound names used by the scene's ItemChecker and PlayRandomSound. A sound added
    // to the JSON needs its file written here too, before LoadScene.
    for (const char* sound : {"coo", "happy", "cry"}) // sound names are checked at load
        testing_support::WriteWav(w.Content().Path() / "sounds" / (std::string(sound) + ".wav"), {});
    w.Content().Write("build.json", R"({"scenes": ["Nursery"]})");
    const bool loaded = w.Scenes().LoadScene("Nursery");
    // Errors are reported with their text before the assertion on loaded, so a failed load shows
    // its cause and not just a false.
    for (const auto& e : w.Log().Entries())
        if (e.Level == LogLevel::Error) ADD_FAILURE() << e.Text;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
    // The scene's OnStartEvent calls NextActivity, so a frame runs before the first click to let
    // the scene start up.
    w.Step();
    // Invokes the event directly, whether or not the button is shown, and runs no frame. Effects
    // that take time need a RunFor after it.
    auto click = [&](const char* name) {
        w.World().Find("Hud/" + std::string(name))->GetComponent<Button>()->OnClick.Invoke();
    };
    // Turns the camera, not the player, and then runs a frame so that the manager picks its target
    // along the new direction. Clicking without that frame would act on the previous target.
    auto aim = [&](const char* name) {
        w.World().Find("Main Camera")->transform().LookAt(w.World().Find(name)->transform().Position());
        w.Step();
    };
    GameObject* bottle = w.World().Find("Bottle");
    auto* hands = PickableObjManager::Instance();
    ASSERT_NE(hands, nullptr);

    aim("Bottle");
    click("PickUpBtn");
    // Attaching waits 0.1 s after the pick-up call, so 0.2 s covers it with room to spare.
    w.RunFor(0.2);
    EXPECT_EQ(bottle->transform().Parent(), &w.World().Find("Mother/BottleHand")->transform());
    // The station starts inactive in the JSON and opens because the bottle is washable.
    EXPECT_TRUE(w.World().Find("WashStation")->ActiveSelf());
    click("WashBtn");
    // Long enough for the whole wash, which also takes the bottle out of the hands; that is why it
    // has to be picked up a second time below.
    w.RunFor(5.1);
    EXPECT_TRUE(bottle->GetComponent<Items>()->isWashed);
    EXPECT_FALSE(hands->holdingObj);

    // The sink's Final point lies at (21, 0.8, 0) in the world, about 23.3 from the camera at (0,
    // 1, -10), so a bottle left there is still within the rayDistance of 30.
    aim("Bottle");
    click("PickUpBtn");
    w.RunFor(0.2);
    // One click runs two operations: AssignTask with "bottle", then ShowBabyCloud with true. The
    // request has to be in place before the bottle is given, since the verdict compares against
    // it.
    click("TaskBtn");
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    EXPECT_TRUE(w.World().Find("Baby/Cloud")->ActiveSelf());
    aim("Baby");
    click("UseBtn");
    // Checked without a frame in between: giving attaches the item during the call itself.
    EXPECT_EQ(bottle->transform().Parent(), &w.World().Find("Baby/BottleSpot")->transform());
    // The verdict comes some time after the giving. TaskRequired is 1, so this single count also
    // fires OnAllTaskcomplete, which calls ActivityComplete on Feed.
    w.RunFor(3.2);
    EXPECT_EQ(w.World().Find("Feed/Tasks")->GetComponent<TaskManager>()->TaskCompleted, 1);
    EXPECT_TRUE(w.Log().Contains("Feed Activity Completed")) << "the one task completes the activity";
    EXPECT_EQ(w.World().Find("Baby")->GetComponent<Nook::HumanoidBehavior>()->ActionPerforming, "Clap");
    EXPECT_EQ(w.Log().ErrorCount(), 0u);
}
