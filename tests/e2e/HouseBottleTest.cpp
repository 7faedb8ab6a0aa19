// Plays the House like a player: the stick and the look axis through the input, the aim
// through the real camera ray, and every action through a tap on its HUD button.

#include "support/TestWorld.hpp"

#include "babycare/ItemChecker.hpp"
#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiSystem.hpp"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::TestWorld;

namespace {

struct Player {
    TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    Transform* mother = nullptr;

    bool Load() {
        ConnectUiToInput(w.Engine());
        input = &w.Engine().System<InputSystem>();
        ui = &w.Engine().System<UiSystem>();
        if (!w.Scenes().LoadScene("House")) return false;
        mother = &w.World().Find("Mother")->transform();
        w.RunFrames(10);
        return true;
    }
    GameObject* Hud(const std::string& name) { return w.World().Find("HUD/" + name); }
    bool Shown(const std::string& name) { return Hud(name) != nullptr; }
    // A finger down and up on the middle of a HUD button.
    void Tap(const std::string& name) {
        GameObject* button = Hud(name);
        ASSERT_NE(button, nullptr) << name << " is not shown";
        const glm::vec2 at = ui->ScreenRectOf(*button).Center();
        ui->HandlePointer(PointerInput::Down(7, at));
        w.Step();
        ui->HandlePointer(PointerInput::Up(7, at));
        w.Step();
    }
    float Yaw() const { return mother->EulerAngles().y; }
    // Drags the look axis until the mother faces `yaw` degrees.
    void TurnTo(float yaw) {
        for (int i = 0; i < 600; ++i) {
            const float d = std::remainder(yaw - Yaw(), 360.0f);
            if (std::abs(d) < 0.6f) return;
            input->AddVirtualAxis("Mouse X", std::clamp(d / 8.0f, -0.6f, 0.6f));
            w.Step();
        }
    }
    // Holds the stick forward until `done`, at most `seconds`.
    bool WalkUntil(const std::function<bool()>& done, double seconds) {
        input->SetVirtualAxis("Vertical", 1.0f);
        const bool ok = w.RunUntil(done, seconds);
        input->SetVirtualAxis("Vertical", 0.0f);
        w.RunFrames(20);
        return ok;
    }
};

} // namespace

TEST(HouseBottle, FetchFillGiveAndSeeTheBabyClapAndThrowItAway) {
    Player p;
    ASSERT_TRUE(p.Load()) << p.w.Scenes().LastErrors().front();
    auto* manager = PickableObjManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(ItemChecker::currentTask, "bottle") << "the scene asks for the bottle at start";
    EXPECT_NE(p.w.World().Find("Baby/Cloud"), nullptr) << "the thought cloud is up";
    GameObject* bottle = p.w.World().Find("Bottle");
    ASSERT_NE(bottle, nullptr);
    auto* items = bottle->GetComponent<Items>();

    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("PickUpButton"); }, 3.0))
        << "aim at the bottle on the table";
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    EXPECT_TRUE(manager->holdingObj);
    EXPECT_EQ(bottle->transform().Parent(), &p.w.World().Find("Mother/Hands/Bottle")->transform());
    EXPECT_EQ(bottle->Layer(), 9);
    EXPECT_NE(p.w.World().Find("MilkStation"), nullptr) << "picking up the bottle shows the stations";

    p.TurnTo(90.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("ActionButton"); }, 6.0)) << "walk to the milk station";
    p.Tap("ActionButton");
    EXPECT_TRUE(items->isFull);
    ASSERT_TRUE(p.w.RunUntil([&] { return !manager->holdingObj; }, 6.0))
        << "the station gives the bottle back";

    if (!p.Shown("PickUpButton")) p.WalkUntil([&] { return p.Shown("PickUpButton"); }, 2.0);
    p.Tap("PickUpButton");
    p.w.RunFor(0.3);
    ASSERT_TRUE(manager->holdingObj) << "the filled bottle is in hand again";

    p.TurnTo(270.0f);
    ASSERT_TRUE(p.WalkUntil([&] { return p.Shown("UseButton"); }, 12.0)) << "walk to the baby and aim at it";
    auto* checker = p.w.World().Find("Baby")->GetComponent<ItemChecker>();
    auto* babyAnimator = p.w.World().Find("Baby/Model")->GetComponent<Animator>();
    p.Tap("UseButton");
    const double given = p.w.Time().TimeSinceStart();
    EXPECT_FALSE(manager->holdingObj);
    EXPECT_EQ(bottle->transform().Parent(), &p.w.World().Find("Baby/Anchors/Bottle")->transform());

    ASSERT_TRUE(
        p.w.RunUntil([&] { return babyAnimator->GetCurrentAnimatorStateInfo(0).IsName("Clap"); }, 3.0))
        << "the baby claps for a full bottle";
    EXPECT_GE(p.w.Time().TimeSinceStart() - given, 1.4);
    const glm::vec3 held = bottle->transform().Position();
    p.w.RunUntil([&] { return p.w.Time().TimeSinceStart() - given >= 7.9; }, 10.0);
    EXPECT_EQ(checker->BabyObjects.size(), 1u) << "still held just before 8 s";
    p.w.RunFor(0.3);
    EXPECT_TRUE(checker->BabyObjects.empty()) << "thrown away 8 s after the give";
    p.w.RunFor(0.5);
    EXPECT_GT(glm::distance(bottle->transform().Position(), held), 0.2f) << "and it flew";
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}
