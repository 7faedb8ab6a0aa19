#pragma once
// Plays the real House like a player: the play scene with the House loaded beside it, the
// stick and the look axis through the input, the aim through the real camera ray, and every
// action through a tap on its HUD button.

#include "e2e/InputTape.hpp"
#include "support/TestWorld.hpp"

#include "babycare/Items.hpp"
#include "babycare/PickableObjManager.hpp"
#include "cutscene/DialogueManager.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiInputBridge.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/CameraManager.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace house_test {

using namespace platform;

// Floor points (x, z) of the walks between the rooms.
namespace routes {
inline const std::vector<glm::vec2> KitchenToBathroom = {
    {5.3f, -3.2f}, {5.3f, -1.0f}, {4.0f, -0.6f}, {4.0f, 0.9f}};
inline const std::vector<glm::vec2> BathroomToLivingRoom = {{4.0f, 0.9f},   {4.0f, -0.8f},  {2.4f, -1.0f},
                                                            {1.0f, -3.6f},  {-1.0f, -3.6f}, {-2.0f, -2.4f},
                                                            {-4.2f, -2.4f}, {-4.2f, -3.6f}};
inline const std::vector<glm::vec2> LivingRoomToBathroom = {{-4.2f, -2.4f}, {-2.0f, -2.4f}, {-1.0f, -3.6f},
                                                            {1.0f, -3.6f},  {2.4f, -1.0f},  {4.0f, -0.8f},
                                                            {4.0f, 0.9f}};
} // namespace routes

struct Player {
    testing_support::TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    InputSystem* input = nullptr;
    UiSystem* ui = nullptr;
    Transform* mother = nullptr;
    PickableObjManager* hands = nullptr;
    InputTape* tape = nullptr; // set while what she does is recorded

    // From the next frame on, everything she does goes on the tape too (see InputTape).
    void Record() {
        tape = &w.Engine().System<InputTape>();
        tape->Start();
    }
    // Her input, through the helpers below only, so that a tape sees all of it: the stick
    // forward (held until set again), a look by (x, y) for the next frame, a finger down and up.
    void Stick(float forward) {
        input->SetVirtualAxis("Vertical", forward);
        if (tape) tape->Stick = forward;
    }
    void Look(float x, float y) {
        if (x != 0.0f) input->AddVirtualAxis("Mouse X", x);
        if (y != 0.0f) input->AddVirtualAxis("Mouse Y", y);
        if (tape) tape->Look += glm::vec2(x, y);
    }
    void FingerDown(int finger, glm::vec2 at) {
        ui->HandlePointer(PointerInput::Down(finger, at));
        if (tape) tape->Fingers[finger] = at;
    }
    void FingerUp(int finger, glm::vec2 at) {
        ui->HandlePointer(PointerInput::Up(finger, at));
        if (tape) tape->Fingers.erase(finger);
    }

    // The player's input and the HUD's pointer, as the game sets them up before its first scene.
    void Begin() {
        if (input) return;
        ConnectUiToInput(w.Engine());
        input = &w.Engine().System<InputSystem>();
        ui = &w.Engine().System<UiSystem>();
    }
    bool Load() {
        Begin();
        return w.Scenes().LoadScene("Gameplay") && Ready();
    }
    // Waits for the House beside the play scene: it comes in behind the loading screen, which
    // goes once the level is set up, and the black cover then fades and lets taps through.
    // A level that opens on a cutscene is skipped with a tap on Skip, as a player in a hurry
    // would. Finds the mother and her hands again, as a reloaded play scene has new ones.
    bool Ready() {
        const bool loaded = Loaded();
        // A level that opens on a dialogue is read through with its Next button.
        for (int line = 0; Dialoguing() && line < 10; ++line) {
            w.RunFor(1.0);
            Tap(NextButton);
        }
        if (!Dialoguing()) w.RunUntil([&] { return InPlay(); }, 3.0);
        if (Shown(SkipButton)) {
            Tap(SkipButton);
            // Back in play once the view has come back to the mother and the controls are in.
            w.RunUntil([&] { return Find("Mother") != nullptr; }, 2.0);
            w.RunUntil([&] { return InPlay(); }, 3.0);
            w.RunFrames(10);
        }
        GameObject* m = Find("Mother");
        mother = m ? &m->transform() : nullptr;
        hands = PickableObjManager::Instance();
        return loaded && mother && hands;
    }
    static constexpr const char* SkipButton = "CutsceneCanvas/SkipCutscene";
    static constexpr const char* NextButton = "DialogueBox/NextButton";
    bool Dialoguing() {
        auto* dialogues = Nook::DialogueManager::Instance();
        return dialogues && dialogues->isDialoging;
    }
    // The House is in, the loading screen gone and the cover lets taps through.
    bool Loaded() {
        auto ready = [&] {
            GameObject* cover = Find("HUD/FadeCover");
            return w.Scenes().GetSceneByName("House") && !ActiveAt("HUD/Loading") && cover &&
                   !cover->GetComponent<CanvasGroup>()->BlocksRaycasts;
        };
        const bool loaded = w.RunUntil(ready, 6.0);
        w.RunFrames(10);
        return loaded;
    }
    // The play camera is live and settled, and the HUD's controls have faded all the way in.
    bool InPlay() {
        auto* cameras = Nook::CameraManager::Instance();
        GameObject* controls = Find("HUD/Controls");
        return cameras && cameras->CameraBrain && !cameras->CameraBrain->IsBlending() &&
               cameras->CameraBrain->ActiveVirtualCamera() == cameras->MainCamera.Get() && controls &&
               controls->GetComponent<CanvasGroup>()->Alpha >= 1.0f;
    }
    GameObject* Find(const std::string& path) { return w.World().Find(path); }
    // A House object by its own name: the mother's hands hold containers of the same names.
    GameObject* Item(const std::string& name) {
        if (const Scene* house = w.Scenes().GetSceneByName("House"))
            for (GameObject* root : house->Roots)
                if (root->Name() == name && root->ActiveInHierarchy()) return root;
        return nullptr;
    }
    bool ActiveAt(const std::string& path) {
        GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The HUD's on-screen controls, or its aim indicators, by name.
    GameObject* Hud(const std::string& name) {
        for (const char* group : {"HUD/Controls/", "HUD/Indicators/", "HUD/"})
            if (GameObject* o = Find(group + name)) return o;
        return nullptr;
    }
    bool Shown(const std::string& name) {
        GameObject* o = Hud(name);
        return o && o->ActiveInHierarchy();
    }
    std::string Label() {
        GameObject* o = Hud("ObjectName");
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->Content : std::string();
    }
    // A finger down and up on the middle of a HUD button.
    void Tap(const std::string& name) {
        GameObject* button = Hud(name);
        ASSERT_NE(button, nullptr) << name << " is not shown";
        TapOn(*button);
    }
    void TapOn(GameObject& control) {
        // The finger lands a frame after the control is seen, so that a replay of the tape,
        // whose fingers come in with the frame's input, finds the control as laid out here.
        w.Step();
        const glm::vec2 at = ui->ScreenRectOf(control).Center();
        FingerDown(7, at);
        w.Step();
        FingerUp(7, at);
        w.Step();
    }
    // A finger down and up on the middle of any drawn control, by its path.
    void TapAt(const std::string& path) {
        GameObject* control = Find(path);
        ASSERT_TRUE(control && control->ActiveInHierarchy()) << path << " is not shown";
        TapOn(*control);
    }
    bool InScene(const std::string& name) {
        const Scene* s = w.Scenes().GetActiveScene();
        return s && s->Name == name;
    }
    float Yaw() const { return mother->EulerAngles().y; }
    glm::vec2 At() const { return {mother->Position().x, mother->Position().z}; }
    // Drags the look axis until the mother faces `yaw` degrees.
    void TurnTo(float yaw) {
        for (int i = 0; i < 600; ++i) {
            const float d = std::remainder(yaw - Yaw(), 360.0f);
            if (std::abs(d) < 0.6f) return;
            Look(std::clamp(d / 8.0f, -0.6f, 0.6f), 0.0f);
            w.Step();
        }
    }
    // Turns to face the floor point (x, z).
    void Face(glm::vec2 point) {
        const glm::vec2 d = point - At();
        TurnTo(glm::degrees(std::atan2(d.x, d.y)));
    }
    // Holds the stick forward until `done`, at most `seconds`.
    bool WalkUntil(const std::function<bool()>& done, double seconds) {
        Stick(1.0f);
        const bool ok = w.RunUntil(done, seconds);
        Stick(0.0f);
        w.RunFrames(20);
        return ok;
    }
    // Walks through the floor points (x, z) in turn, steering with the look axis; false when
    // a point is not reached in time (a wall or furniture in the way).
    bool WalkThrough(const std::vector<glm::vec2>& points, double secondsEach = 8.0) {
        for (const glm::vec2& p : points) {
            bool reached = false;
            const int frames = static_cast<int>(secondsEach * 60.0);
            for (int i = 0; i < frames && !reached; ++i) {
                const glm::vec2 d = p - At();
                if (glm::length(d) < 0.3f) {
                    reached = true;
                    break;
                }
                const float want = glm::degrees(std::atan2(d.x, d.y));
                const float err = std::remainder(want - Yaw(), 360.0f);
                Look(std::clamp(err / 8.0f, -0.6f, 0.6f), 0.0f);
                Stick(std::abs(err) < 25.0f ? 1.0f : 0.0f);
                w.Step();
            }
            Stick(0.0f);
            if (!reached) {
                ADD_FAILURE() << "did not reach (" << p.x << ", " << p.y << "); stuck at (" << At().x << ", "
                              << At().y << ")";
                return false;
            }
        }
        w.RunFrames(20);
        return true;
    }
    // Tilts the view up and down with the look axis until `label` is aimed at for pick-up; when
    // that is not enough, turns a little to either side and tilts again. The crosshair looks
    // past her shoulder, so it meets her line of sight at one distance only.
    // `button` is the one the aim must bring up: "UseButton" for the baby with an item in hand
    // or for a spot with the baby in arms.
    bool LookFor(const std::string& label, const std::string& button = "PickUpButton") {
        auto aimed = [&] { return Shown(button) && Label() == label; };
        const float facing = Yaw();
        // The view looks over her right shoulder, so a thing close in front of her shows left of
        // the crosshair: the nearer it is, the further she turns to it.
        for (const float turn :
             {0.0f, 2.5f, -2.5f, 5.0f, -5.0f, 7.5f, -7.5f, 10.0f, -10.0f, -15.0f, -20.0f, -25.0f}) {
            TurnTo(facing + turn);
            for (const auto& [step, frames] : {std::pair{0.6f, 80}, std::pair{-0.6f, 160}}) {
                for (int i = 0; i < frames; ++i) {
                    if (aimed()) return true;
                    Look(0.0f, step);
                    w.Step();
                }
            }
        }
        if (aimed()) return true;
        TurnTo(facing); // as she stood, for the next try
        return false;
    }
    // Aims at the bottle on the kitchen table and picks it up.
    bool PickUpTheBottle() {
        if (!WalkUntil([&] { return Shown("PickUpButton"); }, 3.0)) return false;
        Tap("PickUpButton");
        w.RunFor(0.3);
        return hands->holdingObj;
    }
    // Waits for the mission-complete panel, as long as a level's ending takes (level 4's
    // finishing sequence is five seconds).
    void WaitsForTheCompletePanel() {
        ASSERT_TRUE(w.RunUntil([&] { return ActiveAt("HUD/MissionCompletePanel"); }, 15.0))
            << "no mission-complete panel; the task reads '"
            << (Find("HUD/TaskPanel/TaskText") ? Find("HUD/TaskPanel/TaskText")->GetComponent<Text>()->Content
                                               : std::string("(no task panel)"))
            << "'";
    }
    // Waits for the mission-complete panel and reads the reward on it and in the wallet.
    void EndsOnTheCompletePanel(const std::string& reward, int cash) {
        ASSERT_NO_FATAL_FAILURE(WaitsForTheCompletePanel());
        EXPECT_EQ(Find("HUD/MissionCompletePanel/RewardText")->GetComponent<Text>()->Content, reward);
        EXPECT_EQ(Prefs::Global().GetInt("Cash"), cash);
        w.RunFor(1.1);
        EXPECT_LT(Find("HUD/Controls")->GetComponent<CanvasGroup>()->Alpha, 0.01f)
            << "the controls are taken away";
    }
    // Taps a level-end button; the play scene loads again behind the loading bar and starts
    // level `next` (1-based).
    void TapAndPlay(const std::string& button, int next) {
        const std::string started = "Level" + std::to_string(next) + " Activity Start";
        const std::size_t before = w.Log().Count(started);
        Tap(button);
        EXPECT_TRUE(ActiveAt("HUD/Loading")) << "the loading screen shows at once";
        ASSERT_TRUE(w.RunUntil([&] { return w.Log().Count(started) > before; }, 8.0)) << started;
        ASSERT_TRUE(Ready());
        EXPECT_EQ(Prefs::Global().GetInt("Activity"), next - 1);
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
    // Aims at `label` and picks it up. The crosshair meets her line of sight at one distance
    // only, so when the aim cannot find a thing lying in the room she steps a little closer to
    // it and looks again, as a player would.
    void PickUp(const std::string& label) {
        bool picked = AimAndTap(label, "PickUpButton");
        for (int step = 0; step < 3 && !picked; ++step) {
            GameObject* item = Item(label);
            if (!item) break;
            const glm::vec3 at = item->transform().Position();
            const glm::vec2 target(at.x, at.z);
            const glm::vec2 toward = glm::normalize(target - At());
            if (!WalkThrough({At() + toward * 0.6f})) break;
            Face(target);
            picked = AimAndTap(label, "PickUpButton");
        }
        ASSERT_TRUE(picked) << "aim at " << label << " from (" << At().x << ", " << At().y << "), aiming at '"
                            << Label() << "'";
        w.RunFor(0.3);
        ASSERT_TRUE(hands->holdingObj) << label << " is in her hands";
    }
    // From the living room, steps round to stand a metre east of the baby in its chair, faces
    // it, aims at it and gives it what she holds.
    void GiveToTheBabyInTheChair() {
        ASSERT_TRUE(WalkThrough({{At().x, -2.4f}, {-1.2f, -2.4f}, {-1.2f, -3.6f}, {-1.9f, -3.6f}}));
        TurnTo(270.0f);
        ASSERT_TRUE(AimAndTap("Baby", "UseButton"))
            << "aim at the baby from (" << At().x << ", " << At().y << ")";
        EXPECT_FALSE(hands->holdingObj);
    }
    // Fills (or washes) the item she holds at the station to the east, turns to where the
    // station leaves it and takes it back.
    void UseTheStationAndTakeItBack(GameObject& item) {
        TurnTo(90.0f);
        ASSERT_TRUE(WalkUntil([&] { return Shown("ActionButton"); }, 6.0)) << "walk into the station";
        Tap("ActionButton");
        ASSERT_TRUE(w.RunUntil([&] { return !hands->holdingObj; }, 6.0)) << "the station takes it";
        w.RunFor(1.2);
        // Small things are found under the crosshair from where its line meets hers.
        const glm::vec3 at = item.transform().Position();
        ASSERT_TRUE(WalkThrough({{at.x - 1.6f, at.z}}));
        Face({at.x, at.z});
        PickUp(item.Name());
    }
};

} // namespace house_test
