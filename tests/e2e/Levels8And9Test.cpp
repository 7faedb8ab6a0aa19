// Levels 8 and 9 played as a player plays them: the stick, the look axis and taps on the HUD
// buttons. Level 8 opens on a talk between the mother and the baby and wants the pacifier
// washed, then the bottle washed and filled; level 9 chains the bottle, the pacifier and the
// train while Grandpa shuffles about the living room.

#include "e2e/HousePlayer.hpp"
#include "e2e/LevelPlayer.hpp"
#include "e2e/wins/Level8.hpp"
#include "e2e/wins/Level9.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "cutscene/DialogueManager.hpp"
#include "level/Activity.hpp"
#include "level/ActivityManager.hpp"
#include "level/TaskManager.hpp"
#include "npc/AIController.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "player/CameraManager.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using house_test::Player;
namespace wins = house_test::wins;

namespace {

using house_test::Level;

// Runs a check on every frame while it lives on an object of the world.
class EveryFrame : public Behaviour {
  public:
    std::function<void()> Check;
    void Update() override {
        if (Check) Check();
    }
};

// Fills the bottle at the milk station without washing it.
void FillTheBottleOnly(Player& p) {
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NO_FATAL_FAILURE(wins::level8::FetchTheBottle(p));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    ASSERT_TRUE(bottle->GetComponent<Items>()->isFull);
    ASSERT_FALSE(bottle->GetComponent<Items>()->isWashed);
}

} // namespace

// The talk: the mother with her portrait and her close camera, then the baby with its own;
// the countdown waits for the end of it, then the level is won within it.
TEST(Level8, OpensOnTheMotherAndTheBabyTalkingThenThePacifierAndTheBottleAreWashedAndGiven) {
    Level p(8);
    p.Begin();
    ASSERT_TRUE(p.w.Scenes().LoadScene("Gameplay"));
    ASSERT_TRUE(p.Loaded());
    ASSERT_TRUE(p.Dialoguing()) << "level 8 opens on its talk";
    CameraBrain* brain = Nook::CameraManager::Instance()->CameraBrain.Get();
    struct Speaker {
        const char* Name;
        const char* Portrait;
        const char* Camera;
        int Lines;
    };
    for (const Speaker& s : {Speaker{"Mom", "portrait_mom", "Mom Focus", 2},
                             Speaker{"Baby", "portrait_baby", "Baby Focus", 2}}) {
        EXPECT_EQ(p.TextAt("HUD/DialogueBox/Name"), s.Name);
        EXPECT_EQ(p.Find("HUD/DialogueBox/Portrait")->GetComponent<Image>()->Sprite, s.Portrait) << s.Name;
        p.w.RunFor(1.5);
        EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().Name(), s.Camera) << s.Name;
        EXPECT_EQ(p.Countdown(), "") << "no countdown while they talk";
        for (int line = 0; line < s.Lines; ++line) {
            ASSERT_TRUE(p.Dialoguing()) << s.Name << " line " << line;
            p.Tap(Player::NextButton);
            p.w.RunFrames(2);
        }
    }
    EXPECT_FALSE(p.Dialoguing());
    EXPECT_EQ(p.Countdown(), "02:30") << "the countdown starts once the talk is over";
    ASSERT_TRUE(p.Ready());
    EXPECT_EQ(ItemChecker::currentTask, "pacifier");
    ASSERT_NO_FATAL_FAILURE(wins::Level8(p));
    EXPECT_EQ(p.Tasks().TaskCompleted, 2);
    EXPECT_FALSE(p.Failed());
    p.EndsOnTheCompletePanel("X150", 150);
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

// The baby would take a bottle that is only full, but not today: after the pacifier, a
// filled and unwashed bottle makes it cry, and the level fails.
TEST(Level8, AFullButUnwashedBottleMakesTheBabyCryAndFailsTheLevel) {
    Level p(8);
    ASSERT_TRUE(p.Started());
    ASSERT_NO_FATAL_FAILURE(wins::level8::WashAndGiveThePacifier(p));
    ASSERT_NO_FATAL_FAILURE(FillTheBottleOnly(p));
    EXPECT_EQ(ItemChecker::currentTask, "clean bottle");
    ASSERT_TRUE(p.WalkThrough(wins::level8::MilkStationToBaby));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 6.0));
    EXPECT_TRUE(p.w.Log().Contains("it is not clean bottle"));
    EXPECT_EQ(p.Tasks().TaskCompleted, 1);
    p.EndsOnTheFailedPanel();
}

// The other order: the bottle washed, filled and put down before the pacifier is given. The
// baby keeps wanting the pacifier meanwhile, and asks for the bottle as soon as it has it.
TEST(Level8, ABottleMadeReadyBeforeThePacifierIsWantedRightAfterIt) {
    Level p(8);
    ASSERT_TRUE(p.Started());
    GameObject* bottle = p.Item("Bottle");
    ASSERT_NO_FATAL_FAILURE(wins::level8::FetchTheBottle(p));
    ASSERT_TRUE(p.WalkThrough(house_test::routes::KitchenToBathroom));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    EXPECT_EQ(p.TextAt("HUD/HintPanel/HintText"), "The bottle is clean");
    ASSERT_TRUE(p.WalkThrough(wins::level8::BathroomToMilkStation));
    ASSERT_NO_FATAL_FAILURE(p.UseTheStationAndTakeItBack(*bottle));
    EXPECT_EQ(p.TextAt("HUD/HintPanel/HintText"), "The bottle is clean and full");
    EXPECT_EQ(ItemChecker::currentTask, "pacifier") << "the pacifier comes first";
    p.Tap("DropButton");
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}, {-1.6f, -2.4f}}));
    ASSERT_NO_FATAL_FAILURE(wins::level8::WashAndGiveThePacifier(p));
    ASSERT_TRUE(p.w.RunUntil([] { return ItemChecker::currentTask == "bottle"; }, 1.0))
        << ItemChecker::currentTask;
    EXPECT_EQ(p.TextAt("HUD/TaskPanel/TaskText"), "The bottle is clean and full: give it to the baby");
    EXPECT_FALSE(p.Failed());
}

TEST(Level8, TheCountdownRunningOutFailsTheLevel) {
    Level p(8);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Countdown() == "00:02"; }, 150.0)) << p.Countdown();
    EXPECT_FALSE(p.Failed());
    p.w.RunFor(3.0);
    EXPECT_TRUE(p.Failed());
    EXPECT_EQ(p.TextAt("HUD/HintPanel/HintText"), "Time is up!");
    p.EndsOnTheFailedPanel();
}

// Grandpa is watched on every frame of the win: he never comes after her.
TEST(Level9, TheBottleThePacifierAndTheTrainPastGrandpaUnderTheArrows) {
    Level p(9);
    ASSERT_TRUE(p.Started());
    GameObject* grandpa = p.Find("Activities/Level9/Grandpa");
    ASSERT_TRUE(grandpa && grandpa->ActiveInHierarchy());
    auto* ai = grandpa->GetComponent<Nook::AIController>();
    bool chased = false;
    float closest = 1e9f;
    grandpa->AddComponent<EveryFrame>().Check = [&] {
        chased |= ai->CurrentState && ai->TargetisPlayer();
        const glm::vec3 g = grandpa->transform().Position();
        closest = std::min(closest, glm::distance(glm::vec2(g.x, g.z), p.At()));
    };
    EXPECT_EQ(p.TextAt("HUD/TaskPanel/TaskText").find("Busy morning"), 0u);
    ASSERT_NO_FATAL_FAILURE(wins::Level9(p));
    EXPECT_EQ(p.Tasks().TaskCompleted, 3);
    EXPECT_FALSE(chased);
    EXPECT_GT(closest, 1.5f) << "never within his hearing";
    p.EndsOnTheCompletePanel("X200", 200);
    for (const char* marker : {"Bottle", "Pacifier", "Train"})
        EXPECT_FALSE(p.ActiveAt(std::string("Guide/Marker ") + marker)) << "no arrow once the level is won";
    EXPECT_FALSE(grandpa->ActiveInHierarchy()) << "Grandpa goes with the level";
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}

// The bottle straight from the table, neither filled nor washed, makes the baby cry.
TEST(Level9, AnEmptyDirtyBottleMakesTheBabyCryAndFailsTheLevel) {
    Level p(9);
    ASSERT_TRUE(p.Started());
    ASSERT_TRUE(p.PickUpTheBottle());
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}}));
    ASSERT_NO_FATAL_FAILURE(p.GiveToTheBabyInTheChair());
    ASSERT_TRUE(p.w.RunUntil([&] { return p.Failed(); }, 6.0));
    EXPECT_TRUE(p.w.Log().Contains("bottle not full bottle"));
    EXPECT_EQ(p.Tasks().TaskCompleted, 0);
    p.EndsOnTheFailedPanel();
}

// Walking up behind Grandpa: he hears her, chases and catches her, and this level's own
// caught cutscene plays his words before the level fails.
TEST(Level9, CaughtByGrandpaTheCaughtCutscenePlaysAndTheLevelFails) {
    Level p(9);
    ASSERT_TRUE(p.Started());
    auto* ai = p.Find("Activities/Level9/Grandpa")->GetComponent<Nook::AIController>();
    ASSERT_TRUE(p.w.RunUntil([&] { return ai->Init; }, 2.0));
    ASSERT_TRUE(p.WalkThrough({{4.0f, -3.6f}, {1.0f, -3.6f}, {-1.0f, -3.6f}, {-1.5f, -2.6f}}));
    bool chased = false, words = false;
    const bool lost = p.w.RunUntil(
        [&] {
            const glm::vec3 g = ai->transform().Position();
            const glm::vec2 d = glm::vec2(g.x, g.z) - p.At();
            const float err = std::remainder(glm::degrees(std::atan2(d.x, d.y)) - p.Yaw(), 360.0f);
            p.input->AddVirtualAxis("Mouse X", std::clamp(err / 8.0f, -0.6f, 0.6f));
            p.input->SetVirtualAxis("Vertical", glm::length(d) > 2.0f ? 1.0f : 0.0f);
            chased |= ai->CurrentState && ai->TargetisPlayer();
            GameObject* line = p.Find("HUD/CutsceneCanvas/Frame/SubtitlePanel/Subtitle");
            words |= line && line->ActiveInHierarchy() &&
                     line->GetComponent<Text>()->Content == "Grandpa: Gotcha!";
            return p.Failed();
        },
        25.0);
    p.input->SetVirtualAxis("Vertical", 0.0f);
    EXPECT_TRUE(chased);
    ASSERT_TRUE(lost);
    EXPECT_TRUE(words) << "the caught cutscene shows his words";
    EXPECT_EQ(p.w.Log().Count("Level9 Activity Failed"), 1u);
    p.EndsOnTheFailedPanel();
}
