// The House's levels played through as a player plays them: the stick, the look axis and taps
// on the HUD buttons, from the level's start marker to the end of its activity.

#include "e2e/HousePlayer.hpp"
#include "e2e/LevelPlayer.hpp"
#include "e2e/wins/Wins.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/runtime/Screen.hpp"
#include "player/CameraManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace platform;
using house_test::Player;

namespace {

namespace wins = house_test::wins;

using house_test::Level;

// Plays levels 1 to 5 from their start markers to a win or a loss. The steps that win a level come
// from the wins helpers; the tests add checks between them and wait for the outcome, which comes
// some time after the last action. Progress is read from the task counter, the completed and
// failed flags, the current request and the saved settings. Started has to pass before anything is
// looked up, and a fatal failure inside a helper is passed on so that the test stops there. Most
// runs end by tapping a panel button and checking which level follows.
TEST(HouseLevels, Level1FetchFillAndGiveTheBottle) {
    Level p(1);
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    Items* bottle = p.Item("Bottle")->GetComponent<Items>();
    ASSERT_NO_FATAL_FAILURE(wins::level1::FillTheBottle(p));
    EXPECT_TRUE(bottle->isFull);
    ASSERT_NO_FATAL_FAILURE(wins::level1::GiveTheBottle(p));
    // Giving the bottle does not finish the level at once; the wait below covers the baby's
    // reaction.
    EXPECT_FALSE(p.Completed());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    EXPECT_FALSE(p.Failed());
    p.EndsOnTheCompletePanel("X100", 100);
    // The saved level index counts from 0, so 1 stands for level 2.
    EXPECT_EQ(Prefs::Global().GetInt("UnlockLevel"), 1) << "level 2 opens";
    p.TapAndPlay("MissionCompletePanel/NextButton", 2);
    EXPECT_EQ(ItemChecker::currentTask, "pacifier");
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

// The first run of level 1 shows its tutorial step by step as she walks to the table: the
// hand on the joystick, then the look drag, then the bottle and its Pick up button; the hands
// go at the milk station. The next run, on the same settings, shows none of it.
TEST(HouseLevels, Level1ShowsItsTutorialOnTheFirstRunOnly) {
    // The process id keeps test processes running side by side from sharing the file: process 4321
    // uses babycare-tutorial-4321.json.
    const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                       ("babycare-tutorial-" + std::to_string(::getpid()) + ".json");
    auto hint = [](Level& p) { return p.Find("HUD/HintPanel/HintText")->GetComponent<Text>()->Content; };
    {
        // The block ends the first run before the second is built, since both work on the same
        // global settings.
        Level p(1);
        ASSERT_TRUE(p.Started());
        EXPECT_TRUE(p.ActiveAt("Tutorial/Hand Joystick"));
        EXPECT_EQ(hint(p), "Push the joystick at the bottom left to walk");
        ASSERT_TRUE(p.WalkUntil([&] { return p.ActiveAt("Tutorial/Hand Look"); }, 2.0));
        EXPECT_FALSE(p.ActiveAt("Tutorial/Hand Joystick"));
        EXPECT_EQ(hint(p), "Drag on the right of the screen to look around");
        // Picking up the bottle does not end the tutorial: its last two hands stay up until she
        // reaches the milk station.
        ASSERT_TRUE(p.PickUpTheBottle());
        EXPECT_TRUE(p.ActiveAt("Tutorial/Hand Bottle") && p.ActiveAt("Tutorial/Hand Button"));
        EXPECT_EQ(hint(p), "Aim the crosshair at the bottle and tap Pick up");
        p.TurnTo(90.0f);
        ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0));
        for (const char* hand : {"Hand Joystick", "Hand Look", "Hand Bottle", "Hand Button"})
            EXPECT_FALSE(p.ActiveAt(std::string("Tutorial/") + hand)) << hand;
        // Copied while the first run is alive, so the second can open what it saved whatever
        // becomes of the original file.
        std::filesystem::copy_file(Prefs::Global().File(), kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Level again(1);
    // Opened after the level is built and before it starts, so the second run plays on the
    // settings the first one left.
    ASSERT_TRUE(Prefs::Global().Open(kept.string()));
    // Index 0 is level 1; the copied settings might name another level.
    Prefs::Global().SetInt("Activity", 0);
    ASSERT_TRUE(again.Started());
    ASSERT_TRUE(again.PickUpTheBottle());
    for (const char* hand : {"Hand Joystick", "Hand Look", "Hand Bottle", "Hand Button"})
        EXPECT_FALSE(again.ActiveAt(std::string("Tutorial/") + hand)) << hand;
    EXPECT_NE(hint(again), "Aim the crosshair at the bottle and tap Pick up");
    // Closed before the file is deleted, so the global settings no longer work on it.
    Prefs::Global().Close();
    std::filesystem::remove(kept);
}

// Same pick-up and give as a win, with the wash left out, so the loss can be put down to the
// unwashed pacifier.
TEST(HouseLevels, Level2AnUnwashedPacifierMakesTheBabyCryAndFailsTheLevel) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(wins::level2::PickUpThePacifier(p));
    p.GiveToTheBabyInTheChair();
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 4.0));
    EXPECT_FALSE(p.Completed());
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
    // The level is marked failed first and the panel follows later, hence a second, longer wait.
    ASSERT_TRUE(p.w.RunUntil([&] { return p.ActiveAt("HUD/MissionFailedPanel"); }, 8.0));
    EXPECT_EQ(Prefs::Global().GetInt("Cash"), 0) << "a lost level pays nothing";
    p.TapAndPlay("MissionFailedPanel/RestartButton", 2);
    EXPECT_EQ(p.Item("Pacifier")->GetComponent<Items>()->isWashed, false) << "the level starts afresh";
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
}

TEST(HouseLevels, Level2TheWashedPacifierIsGivenInTime) {
    Level p(2);
    ASSERT_TRUE(p.Started());
    // Fetched before she takes it and used to the end, so the checks need no lookup while it is in
    // her hands.
    GameObject* pacifier = p.Item("Pacifier");
    ASSERT_NO_FATAL_FAILURE(wins::level2::PickUpThePacifier(p));
    ASSERT_NO_FATAL_FAILURE(wins::level2::WashThePacifier(p, *pacifier));
    EXPECT_TRUE(pacifier->GetComponent<Items>()->isWashed);
    ASSERT_NO_FATAL_FAILURE(wins::level2::GiveThePacifier(p));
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
    // At "00:02" no more than two seconds are left, so the level must still be open here, and the
    // 3 s run below is sure to pass the end.
    EXPECT_FALSE(p.Failed());
    p.w.RunFor(3.0);
    EXPECT_TRUE(p.w.Log().Contains("Time has run out!"));
    EXPECT_TRUE(p.Failed());
    EXPECT_EQ(p.Find("Countdown/TimerPanel"), nullptr) << "the countdown hides";
}

// Three requests in a fixed order under one countdown. The guide arrow must move on with the
// request and vanish after the win.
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
        // World points are measured from the bottom of the screen and UI rectangles from the top,
        // so y is flipped. On a screen 720 high, a toy at y 500 lies at 220 from the top, and the
        // arrow's lower edge must be within 1 px of that.
        return std::abs(box.Center().x - at.x) < 1.0f &&
               std::abs(box.Max.y - (Screen::Height() - at.y)) < 1.0f;
    };
    // A frame has to pass before the arrow is placed for the current camera and request.
    p.w.Step();
    EXPECT_TRUE(markerOn("Plane"));
    EXPECT_FALSE(p.ActiveAt("Guide/Marker Train"));
    ASSERT_NO_FATAL_FAILURE(wins::level3::GiveThePlane(p));
    ASSERT_NO_FATAL_FAILURE(wins::level3::WaitForTheRequest(p, "train"))
        << p.Tasks().TaskCompleted << " done";
    p.w.Step();
    EXPECT_TRUE(markerOn("Train"));
    EXPECT_FALSE(p.ActiveAt("Guide/Marker Plane"));
    // The first toy has been counted by the time the second is asked for.
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);

    ASSERT_NO_FATAL_FAILURE(wins::level3::GiveTheTrain(p));
    ASSERT_NO_FATAL_FAILURE(wins::level3::WaitForTheRequest(p, "bear"));
    ASSERT_NO_FATAL_FAILURE(wins::level3::GiveTheBear(p));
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
    // Kept from before the pick-up, because looking the baby up by name finds nothing while she is
    // carried.
    GameObject* baby = p.Item("Baby");
    ASSERT_NO_FATAL_FAILURE(wins::level4::PickUpTheBaby(p));
    EXPECT_EQ(p.Item("Baby"), nullptr) << "the baby is in her arms, not in the room";
    ASSERT_NO_FATAL_FAILURE(wins::level4::PutTheBabyToBed(p));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    // Within 5 cm of the anchor, so putting her down anywhere else near the crib does not pass.
    EXPECT_LT(glm::distance(baby->transform().Position(), p.Find("Crib/CribAnchor")->transform().Position()),
              0.05f)
        << "the baby lies in the crib";
    p.EndsOnTheCompletePanel("X100", 100);
    p.TapAndPlay("MissionCompletePanel/NextButton", 5);
}

// Two tasks in one level: seating the baby counts as the first, and feeding her completes it.
TEST(HouseLevels, Level5FromTheCribToTheChairThenAFullBottle) {
    Level p(5);
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(wins::level5::SeatTheBaby(p));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    // Asks the camera brain again on every call. It can give null when no virtual camera is live,
    // so the first wait tests for that before reading the name.
    auto live = [] { return Nook::CameraManager::Instance()->CameraBrain->ActiveVirtualCamera(); };
    ASSERT_TRUE(p.w.RunUntil([&] { return live() && live()->gameObject().Name() == "ChairCamera"; }, 1.0))
        << "a short shot of the baby in its chair";
    // The chair shot must give way by itself within 4 s, before she is steered to the bottle.
    EXPECT_TRUE(p.w.RunUntil([&] { return live()->gameObject().Name() != "ChairCamera"; }, 4.0))
        << "and back to her";
    ASSERT_NO_FATAL_FAILURE(wins::level5::FeedTheBaby(p));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    p.EndsOnTheCompletePanel("X150", 150);
    p.TapAndPlay("MissionCompletePanel/NextButton", 6);
    // Looks for the name anywhere in the task text, so the rest of the wording is free to change.
    EXPECT_NE(p.Find("HUD/TaskPanel/TaskText")->GetComponent<Text>()->Content.find("Grandpa"),
              std::string::npos)
        << "the next level is Grandpa's";
}

} // namespace
