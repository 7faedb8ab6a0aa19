#pragma once
// Level 7, "Diaper duty": she walks up to the changing table, taps Diaper, and then holds Pee
// while the crosshair is red, which is when the line of fire meets Grandpa.

#include "e2e/HousePlayer.hpp"

#include "platform/input/SdlEvents.hpp"
#include "platform/ui/Image.hpp"

namespace house_test::wins {

namespace level7 {

inline GameObject* Part(Player& p, const std::string& path) {
    GameObject* level = p.Find("Activities/Level7");
    Transform* t = level ? level->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}
inline bool PartShown(Player& p, const std::string& path) {
    GameObject* o = Part(p, path);
    return o && o->ActiveInHierarchy();
}
// The crosshair as she sees it: red over Grandpa, white elsewhere.
inline bool Red(Player& p) {
    GameObject* crosshair = Part(p, "SprayHud/Gauges/Crosshair");
    return crosshair && crosshair->GetComponent<Image>()->Color.g < 0.5f;
}
inline bool Over(Player& p) {
    return p.w.Log().Contains("Level7 Activity Completed") || p.w.Log().Contains("Level7 Activity Failed");
}

// From her start to the side of the changing table, where the Diaper button lights up.
inline void WalkToTheTable(Player& p) {
    ASSERT_TRUE(p.WalkThrough({{-0.9f, 2.6f}, {-0.6f, 2.1f}}));
    p.w.RunFrames(5);
}

inline void TapDiaper(Player& p) {
    ASSERT_NO_FATAL_FAILURE(p.TapAt("Activities/Level7/SprayHud/DiaperButton"));
    ASSERT_TRUE(PartShown(p, "Spray")) << "the mini-game starts";
}

// Holds the spray while `when` says so, as a finger on the Pee button or the space bar,
// until the level ends either way; false when it has not ended within `limit` seconds.
inline bool SprayWhile(Player& p, const std::function<bool()>& when, bool keyboard, double limit,
                       double fps = 60.0) {
    GameObject* button = p.Hud("PeeButton");
    if (!button) {
        ADD_FAILURE() << "no Pee button";
        return false;
    }
    const glm::vec2 at = p.ui->ScreenRectOf(*button).Center();
    bool held = false;
    auto press = [&](bool down) {
        if (keyboard)
            p.input->HandleEvent(input_test::KeyEvent(SDLK_SPACE, down));
        else if (down)
            p.FingerDown(3, at);
        else
            p.FingerUp(3, at);
        held = down;
    };
    const bool ended = p.w.RunUntil(
        [&] {
            const bool over = Over(p);
            if (!over && PartShown(p, "Spray") && when() != held) press(!held);
            return over;
        },
        limit, 1.0 / fps);
    if (held) press(false);
    return ended;
}

} // namespace level7

inline void Level7(Player& p) {
    ASSERT_NO_FATAL_FAILURE(level7::WalkToTheTable(p));
    ASSERT_NO_FATAL_FAILURE(level7::TapDiaper(p));
    ASSERT_TRUE(level7::SprayWhile(
        p, [&] { return level7::Red(p); }, false, 120.0));
    p.WaitsForTheCompletePanel();
}

} // namespace house_test::wins
