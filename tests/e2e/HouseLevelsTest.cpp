// The House's levels played through as a player plays them: the stick, the look axis and taps
// on the HUD buttons, from the level's start marker to the end of its activity.

#include "e2e/HousePlayer.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

// Floor points (x, z) of the walks between the rooms.
const std::vector<glm::vec2> KitchenDoorToLivingRoom = {
    {1.0f, -3.6f}, {-1.0f, -3.6f}, {-2.0f, -2.4f}, {-4.2f, -2.4f}, {-4.2f, -3.6f}};

// A player of level `number` (1-based): "Activity" holds its index before the House loads.
struct Level : Player {
    int number;
    explicit Level(int n) : number(n) { Prefs::Global().SetInt("Activity", n - 1); }
    std::string Name() const { return "Level" + std::to_string(number); }
    TaskManager& Tasks() { return *Find("Activities/" + Name() + "/Tasks")->GetComponent<TaskManager>(); }
    bool Completed() { return w.Log().Contains(Name() + " Activity Completed"); }
    bool Failed() { return w.Log().Contains(Name() + " Activity Failed"); }
    bool Started() {
        return Load() && Nook::ActivityManager::Instance()->currentActivity &&
               Nook::ActivityManager::Instance()->currentActivity->gameObject().Name() == Name();
    }
    // Aims at `label` until `button` shows and stays shown once the look has come to rest (the
    // look axis eases out, so an aim found on the way can slide off a thin target), then taps it.
    bool AimAndTap(const std::string& label, const std::string& button) {
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!LookFor(label, button)) return false;
            w.RunFrames(30);
            if (Shown(button) && Label() == label) {
                Tap(button);
                return true;
            }
        }
        return false;
    }
    void PickUp(const std::string& label) {
        ASSERT_TRUE(AimAndTap(label, "PickUpButton")) << "aim at " << label << " from (" << At().x << ", "
                                                      << At().y << "), aiming at '" << Label() << "'";
        w.RunFor(0.3);
        ASSERT_TRUE(hands->holdingObj) << label << " is in her hands";
    }
    // From the living room, steps east of the baby in its chair, walks towards it until the
    // aim is on it, and gives it what she holds.
    void GiveToTheBabyInTheChair() {
        ASSERT_TRUE(WalkThrough({{At().x, -2.4f}, {-1.2f, -2.4f}, {-1.2f, -3.6f}}));
        TurnTo(270.0f);
        WalkUntil([&] { return Shown("UseButton") && Label() == "Baby"; }, 6.0);
        ASSERT_TRUE(AimAndTap("Baby", "UseButton"))
            << "aim at the baby from (" << At().x << ", " << At().y << ")";
        EXPECT_FALSE(hands->holdingObj);
    }
    // Fills (or washes) what she holds at the station to the east and takes it back.
    void UseTheStationAndTakeItBack(const std::string& label) {
        TurnTo(90.0f);
        ASSERT_TRUE(WalkUntil([&] { return Shown("ActionButton"); }, 6.0)) << "walk into the station";
        Tap("ActionButton");
        ASSERT_TRUE(w.RunUntil([&] { return !hands->holdingObj; }, 6.0)) << "the station takes it";
        w.RunFor(1.2);
        PickUp(label);
    }
};

TEST(HouseLevels, Level1FetchFillAndGiveTheBottle) {
    Level p(1);
    ASSERT_TRUE(p.Started());
    EXPECT_EQ(ItemChecker::currentTask, "bottle");
    Items* bottle = p.Item("Bottle")->GetComponent<Items>();
    ASSERT_TRUE(p.PickUpTheBottle());
    p.UseTheStationAndTakeItBack("Bottle");
    EXPECT_TRUE(bottle->isFull);
    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    p.Tap("UseButton");
    EXPECT_FALSE(p.Completed());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Completed(); }, 6.0));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    EXPECT_FALSE(p.Failed());
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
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

// Rows 5 to 9 start a level that only puts up, as its task, that it is not built yet.
TEST(HouseLevels, LevelsNotBuiltYetStartWithTheirNoticeAsTheTask) {
    for (int n = 6; n <= 10; ++n) {
        Level p(n);
        ASSERT_TRUE(p.Started()) << n;
        EXPECT_TRUE(p.w.Log().Contains(p.Name() + " Activity Start"));
        const EventList& init = Nook::ActivityManager::Instance()->currentActivity->OnInit;
        bool notice = false;
        for (const EventList::Call& c : init.Calls())
            notice |= c.Operation->Name == "ChangeTask" &&
                      init.ArgsOf(c)[0].String.find("is not built yet") != std::string::npos;
        EXPECT_TRUE(notice) << p.Name();
    }
}

} // namespace
