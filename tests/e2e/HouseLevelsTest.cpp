// The House's levels played through as a player plays them: the stick, the look axis and taps
// on the HUD buttons, from the level's start marker to the end of its activity.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/runtime/Screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;
using house_test::Player;
using namespace house_test::routes;

namespace {

// Floor points (x, z) of the walks between the rooms.
const std::vector<glm::vec2> KitchenDoorToLivingRoom = {
    {1.0f, -3.6f}, {-1.0f, -3.6f}, {-2.0f, -2.4f}, {-4.2f, -2.4f}, {-4.2f, -3.6f}};
const std::vector<glm::vec2> LivingRoomToKitchen = {
    {-2.0f, -2.4f}, {-1.0f, -3.6f}, {1.0f, -3.6f}, {4.0f, -3.6f}};
// Through the door between the living room and the nursery (x -4, z 0).
const std::vector<glm::vec2> LivingRoomToNursery = {{-4.0f, -1.0f}, {-4.0f, 1.0f}};
const std::vector<glm::vec2> NurseryToLivingRoom = {{-4.0f, 1.0f}, {-4.0f, -1.0f}, {-4.0f, -2.4f}};

// A player of level `number` (1-based): "Activity" holds its index before the House loads.
struct Level : Player {
    int number;
    explicit Level(int n) : number(n) { Prefs::Global().SetInt("Activity", n - 1); }
    std::string Name() const { return "Level" + std::to_string(number); }
    TaskManager& Tasks() { return *Find("Activities/" + Name() + "/Tasks")->GetComponent<TaskManager>(); }
    bool Completed() { return w.Log().Contains(Name() + " Activity Completed"); }
    void TapAndPlay(const std::string& button, int next) {
        Player::TapAndPlay(button, next);
        number = next;
    }
    bool Failed() { return w.Log().Contains(Name() + " Activity Failed"); }
    bool Started() {
        return Load() && Nook::ActivityManager::Instance()->currentActivity &&
               Nook::ActivityManager::Instance()->currentActivity->gameObject().Name() == Name();
    }
};

TEST(HouseLevels, Level1FetchFillAndGiveTheBottle) {
    Level p(1);
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    GameObject* bottleObject = p.Item("Bottle");
    Items* bottle = bottleObject->GetComponent<Items>();
    ASSERT_TRUE(p.PickUpTheBottle());
    p.UseTheStationAndTakeItBack(*bottleObject);
    EXPECT_TRUE(bottle->isFull);
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    p.Tap("UseButton");
    EXPECT_FALSE(p.Completed());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    EXPECT_FALSE(p.Failed());
    p.EndsOnTheCompletePanel("X100", 100);
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), 1) << "level 2 opens";
    p.TapAndPlay("MissionCompletePanel/NextButton", 2);
    EXPECT_EQ(ItemChecker::currentTask, "pacifier");
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

// The first run of level 1 shows its tutorial step by step as she walks to the table: the
// hand on the joystick, then the look drag, then the bottle and its Pick up button; the hands
// go at the milk station. The next run, on the same settings, shows none of it.
TEST(HouseLevels, Level1ShowsItsTutorialOnTheFirstRunOnly) {
    const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                       ("babycare-tutorial-" + std::to_string(::getpid()) + ".json");
    auto hint = [](Level& p) { return p.Find("HUD/HintPanel/HintText")->GetComponent<Text>()->Content; };
    {
        Level p(1);
        ASSERT_TRUE(p.Started());
        EXPECT_TRUE(p.ActiveAt("Tutorial/Hand Joystick"));
        EXPECT_EQ(hint(p), "Push the joystick at the bottom left to walk");
        ASSERT_TRUE(p.WalkUntil([&] { return p.ActiveAt("Tutorial/Hand Look"); }, 2.0));
        EXPECT_FALSE(p.ActiveAt("Tutorial/Hand Joystick"));
        EXPECT_EQ(hint(p), "Drag on the right of the screen to look around");
        ASSERT_TRUE(p.PickUpTheBottle());
        EXPECT_TRUE(p.ActiveAt("Tutorial/Hand Bottle") && p.ActiveAt("Tutorial/Hand Button"));
        EXPECT_EQ(hint(p), "Aim the crosshair at the bottle and tap Pick up");
        p.TurnTo(90.0f);
        ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0));
        for (const char* hand : {"Hand Joystick", "Hand Look", "Hand Bottle", "Hand Button"})
            EXPECT_FALSE(p.ActiveAt(std::string("Tutorial/") + hand)) << hand;
        std::filesystem::copy_file(Prefs::Global().File(), kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Level again(1);
    ASSERT_TRUE(Prefs::Global().Open(kept.string()));
    Prefs::Global().SetInt("Activity", 0);
    ASSERT_TRUE(again.Started());
    ASSERT_TRUE(again.PickUpTheBottle());
    for (const char* hand : {"Hand Joystick", "Hand Look", "Hand Bottle", "Hand Button"})
        EXPECT_FALSE(again.ActiveAt(std::string("Tutorial/") + hand)) << hand;
    EXPECT_NE(hint(again), "Aim the crosshair at the bottle and tap Pick up");
    Prefs::Global().Close();
    std::filesystem::remove(kept);
}

TEST(HouseLevels, Level2AnUnwashedPacifierMakesTheBabyCryAndFailsTheLevel) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WalkThrough(KitchenDoorToLivingRoom));
    p.Face({-6.6f, -3.6f});
    p.PickUp("Pacifier");
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 4.0));
    EXPECT_FALSE(p.Completed());
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 8.0));
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";
    p.TapAndPlay("MissionFailedPanel/RestartButton", 2);
    EXPECT_EQ(p.Item("Pacifier")->GetComponent<Items>()->isWashed, false) << "the level starts afresh";
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
}

TEST(HouseLevels, Level2TheWashedPacifierIsGivenInTime) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WalkThrough(KitchenDoorToLivingRoom));
    GameObject* pacifier = p.Item("Pacifier");
    p.Face({-6.6f, -3.6f});
    p.PickUp("Pacifier");
    ASSERT_TRUE(p.WalkThrough(LivingRoomToBathroom));
    p.UseTheStationAndTakeItBack(*pacifier);
    EXPECT_TRUE(pacifier->GetComponent<Items>()->isWashed);
    ASSERT_TRUE(p.WalkThrough(BathroomToLivingRoom));
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_FALSE(p.Failed());
    p.EndsOnTheCompletePanel("X100", 100);
    p.TapAndPlay("MissionCompletePanel/NextButton", 3);
}

TEST(HouseLevels, Level2TheCountdownRunningOutFailsTheLevel) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    Text* time = p.Find("Countdown/TimerPanel/Time")->GetComponent<Text>();
    // The 90-second countdown shows one second more than is left, down to "00:01".
    ASSERT_TRUE(p.w.RunUntil([&] { return time->Content == "00:02"; }, 90.0)) << time->Content;
    EXPECT_FALSE(p.Failed());
    p.w.RunFor(3.0);
    EXPECT_TRUE(p.w.Log().Contains("Time has run out!"));
    EXPECT_TRUE(p.Failed());
    EXPECT_EQ(p.Find("Countdown/TimerPanel"), nullptr) << "the countdown hides";
}

TEST(HouseLevels, Level3ThePlaneTheTrainAndTheBearOneAfterTheOther) {
    Level p(3);
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "plane");
    // An arrow floats over the toy asked for, where the camera sees it.
    auto markerOn = [&](const std::string& toy) {
        GameObject* marker = p.Find("Guide/Marker " + toy);
        if (!marker || !marker->ActiveInHierarchy()) return false;
        const glm::vec3 at = Camera::Main()->WorldToScreenPoint(p.Item(toy)->transform().Position());
        const RectF box = p.ui->ScreenRectOf(*marker); // top-left origin
        return std::abs(box.Center().x - at.x) < 1.0f &&
               std::abs(box.Max.y - (Screen::Height() - at.y)) < 1.0f;
    };
    p.w.Step();
    EXPECT_TRUE(markerOn("Plane"));
    EXPECT_FALSE(p.ActiveAt("Guide/Marker Train"));
    // The crosshair finds a toy on the low shelf from about two metres away.
    const std::vector<glm::vec2> toShelf = {{-4.0f, -1.2f}, {-4.0f, 1.0f}, {-2.4f, 3.7f}};
    ASSERT_TRUE(p.WalkThrough(toShelf));
    p.Face({-2.4f, 5.6f});
    p.PickUp("Plane");
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "train"; }, 6.0))
        << ItemChecker::currentTask << ", " << p.Tasks().TaskCompleted << " done";
    p.w.Step();
    EXPECT_TRUE(markerOn("Train"));
    EXPECT_FALSE(p.ActiveAt("Guide/Marker Plane"));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);

    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.0f, -2.4f}, {-4.0f, 1.0f}, {-1.6f, 3.7f}}));
    p.Face({-1.6f, 5.6f});
    p.PickUp("Train");
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "bear"; }, 6.0));

    ASSERT_TRUE(p.WalkThrough({{-1.2f, -2.4f}, {-4.8f, -2.2f}}));
    p.Face({-6.5f, -2.2f});
    p.PickUp("Bear");
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_FALSE(p.Failed());
    p.EndsOnTheCompletePanel("X150", 150);
    EXPECT_FALSE(p.ActiveAt("Countdown/TimerPanel")) << "the countdown stops with the level";
    EXPECT_FALSE(p.ActiveAt("Guide/Marker Bear")) << "no arrow once the level is won";
    p.TapAndPlay("MissionCompletePanel/NextButton", 4);
}

TEST(HouseLevels, Level4TheSleepyBabyIsCarriedToTheCrib) {
    Level p(4);
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "sleep");
    GameObject* baby = p.Item("Baby");
    p.Face({-3.0f, -3.6f});
    p.PickUp("Baby");
    EXPECT_EQ(p.Item("Baby"), nullptr) << "the baby is in her arms, not in the room";
    ASSERT_TRUE(p.WalkThrough({{-1.6f, -2.4f}, {-4.0f, -1.2f}, {-4.0f, 1.0f}, {-4.0f, 2.5f}}));
    p.Face({-5.5f, 2.5f});
    ASSERT_TRUE(p.AimAndTap("bed", "UseButton")) << "aim at the crib's bed, aiming at '" << p.Label() << "'";
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_LT(glm::distance(baby->transform().Position(), p.Find("Crib/CribAnchor")->transform().Position()),
              0.05f)
        << "the baby lies in the crib";
    p.EndsOnTheCompletePanel("X100", 100);
    p.TapAndPlay("MissionCompletePanel/NextButton", 5);
}

TEST(HouseLevels, Level5FromTheCribToTheChairThenAFullBottle) {
    Level p(5);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.WalkThrough({{-4.0f, 1.6f}}));
    p.Face({-5.5f, 2.5f});
    p.PickUp("Baby");
    ASSERT_TRUE(p.WalkThrough(NurseryToLivingRoom));
    // The low seat comes under the crosshair, which looks past her shoulder, from two metres;
    // a little north of the chair's line, so the view behind her stays clear of the south wall.
    ASSERT_TRUE(p.WalkThrough({{-0.8f, -2.4f}, {-0.8f, -3.6f}}));
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.AimAndTap("chair", "UseButton"))
        << "aim at the chair's seat, aiming at '" << p.Label() << "'";
    ASSERT_TRUE(p.w.RunUntil([&] { return ItemChecker::currentTask == "bottle"; }, 3.0)) << "the baby sits";
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);

    // Into the kitchen and round to come up to the table from the south, as at level 1's start.
    ASSERT_TRUE(p.WalkThrough({{1.0f, -3.6f}, {4.0f, -4.8f}, {4.0f, -4.0f}}));
    p.TurnTo(0.0f);
    GameObject* bottle = p.Item("Bottle");
    ASSERT_TRUE(p.PickUpTheBottle()) << "from (" << p.At().x << ", " << p.At().y << ")";
    p.UseTheStationAndTakeItBack(*bottle);
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    p.EndsOnTheCompletePanel("X150", 150);
    p.TapAndPlay("MissionCompletePanel/NextButton", 6);
    EXPECT_NE(p.Find("HUD/TaskPanel/TaskText")->GetComponent<Text>()->Content.find("Grandpa"),
              std::string::npos)
        << "the next level is Grandpa's";
}

// Rows 7 to 9 start a level that only puts up, as its task, that it is not built yet.
TEST(HouseLevels, LevelsNotBuiltYetStartWithTheirNoticeAsTheTask) {
    for (const int n : {8, 9, 10}) {
        Level p(n);
        ASSERT_TRUE(p.Started()) << n;
        EXPECT_TRUE(p.w.Log().Contains(p.Name() + " Activity Start"));
        const EventList& init = Nook::ActivityManager::Instance()->currentActivity->OnInit;
        bool notice = false;
        for (const EventList::Call& c : init.Calls())
            notice |= c.Operation->Name == "ChangeTask" &&
                      init.ArgsOf(c)[0].String.find("is not built yet") != std::string::npos;
        EXPECT_TRUE(notice) << p.Name();
        // It ends by itself, without a reward, on the panel that lets the player go on.
        p.EndsOnTheCompletePanel("X0", 0);
        EXPECT_NE(p.Find("HUD/TaskPanel/TaskText")->GetComponent<Text>()->Content.find("is not built yet"),
                  std::string::npos);
    }
}

} // namespace
