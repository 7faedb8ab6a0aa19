#pragma once
// The whole campaign from a fresh install as a player plays it: the splash, the menu, the
// level selection, every level won in turn with "Next" between them, back to the menu from
// the last one, and the nanny bought with the cash the levels paid.

#include "e2e/wins/Wins.hpp"

#include "platform/camera/Camera.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/runtime/Screen.hpp"

#include <functional>

namespace house_test::wins {

// The splash, the menu and its Play button: the level selection.
inline void FromTheSplashToTheLevelSelection(Player& p) {
    ASSERT_TRUE(p.w.Scenes().LoadScene("Splash"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 10.0));
    p.w.Step();
    ASSERT_NO_FATAL_FAILURE(p.TapAt("Canvas/PlayButton"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("LevelSelection"); }, 3.0));
    p.w.Step();
}

// From the level selection, level 1 and every level after it won, "Next" tapped on each
// complete panel but the last, whose Menu button goes back to the main menu. `won(n)` runs
// on level n's complete panel, before the tap.
inline void EveryLevel(Player& p, const std::function<void(int)>& won) {
    ASSERT_NO_FATAL_FAILURE(p.TapAt("Canvas/Levels/Level1"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("Gameplay"); }, 3.0));
    ASSERT_TRUE(p.Ready());
    for (int n = 1; n <= static_cast<int>(Levels.size()); ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_NO_FATAL_FAILURE(Level(n).Play(p));
        won(n);
        if (n < static_cast<int>(Levels.size())) {
            ASSERT_NO_FATAL_FAILURE(p.TapAndPlay("MissionCompletePanel/NextButton", n + 1));
        }
    }
    ASSERT_NO_FATAL_FAILURE(p.TapAt("HUD/MissionCompletePanel/MenuButton"));
    ASSERT_TRUE(p.w.RunUntil([&] { return p.InScene("MainMenu"); }, 8.0));
    p.w.Step();
}

// A finger on the screen where the menu's camera shows `object` (a figure on the stage, not
// a HUD control), `height` metres above its feet.
inline void TapOnTheStage(Player& p, const std::string& object, float height) {
    GameObject* o = p.Find(object);
    ASSERT_NE(o, nullptr) << object;
    const glm::vec3 at =
        Camera::Main()->WorldToScreenPoint(o->transform().Position() + glm::vec3(0, height, 0));
    // A finger of the input's own, as the stage is tapped through the camera, not the HUD.
    const glm::vec2 pixels(at.x, Screen::Height() - at.y); // from the top left
    ScriptedInput tap;
    tap.Tap(0, {pixels.x / Screen::Width(), pixels.y / Screen::Height()});
    p.input->AttachScript(tap);
    if (p.tape) p.tape->Fingers[8] = pixels;
    p.w.Step();
    if (p.tape) p.tape->Fingers.erase(8);
    p.w.Step();
    p.input->DetachScript();
}

// In the main menu: the locked nanny tapped on the stage, and bought on the panel that offers her.
inline void BuyTheNanny(Player& p) {
    ASSERT_NO_FATAL_FAILURE(TapOnTheStage(p, "Stage/Nanny", 0.85f));
    ASSERT_TRUE(p.ActiveAt("Canvas/BuyPanel")) << "a tap on the locked nanny offers her";
    ASSERT_NO_FATAL_FAILURE(p.TapAt("Canvas/BuyPanel/Box/Buy"));
}

// The whole playthrough, from a fresh install to the nanny bought.
inline void Campaign(
    Player& p, const std::function<void(int)>& won = [](int) {}) {
    p.Begin();
    ASSERT_NO_FATAL_FAILURE(FromTheSplashToTheLevelSelection(p));
    ASSERT_NO_FATAL_FAILURE(EveryLevel(p, won));
    ASSERT_NO_FATAL_FAILURE(BuyTheNanny(p));
}

} // namespace house_test::wins
