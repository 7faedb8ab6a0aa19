// Level 4's opening dialogue as a player reads it: the mother's name and portrait, each line
// typed out in the box over the dialogue's own camera, Next for each, and the level after it.

#include "e2e/HousePlayer.hpp"

#include "core/GameManager.hpp"
#include "cutscene/DialogueManager.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "player/CameraManager.hpp"
#include "player/ControllerInputManager.hpp"

#include <gtest/gtest.h>

using namespace platform;
using house_test::Player;

namespace {

std::string TextAt(Player& p, const std::string& path) {
    GameObject* o = p.Find(path);
    return o ? o->GetComponent<Text>()->Content : std::string();
}

} // namespace

TEST(NapDialogue, Level4OpensOnTheMothersWordsReadToTheEndWithNext) {
    Player p;
    Prefs::Global().SetInt("Activity", 3);
    p.Begin();
    ASSERT_TRUE(p.w.Scenes().LoadScene("Gameplay"));
    ASSERT_TRUE(p.Loaded());
    ASSERT_TRUE(p.Dialoguing()) << "level 4 opens on its dialogue";
    auto* gm = Nook::GameManager::Instance();
    EXPECT_FALSE(gm->Controller->CanControl) << "no walking off while she speaks";
    EXPECT_EQ(TextAt(p, "HUD/DialogueBox/Name"), "Mom");
    GameObject* portrait = p.Find("HUD/DialogueBox/Portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->GetComponent<Image>()->Sprite, "portrait_mom");
    CameraBrain* brain = Nook::CameraManager::Instance()->CameraBrain.Get();
    EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().Name(), "Focus")
        << "the dialogue's camera frames it";
    const char* lines[] = {"Look at those heavy eyes... somebody is sleepy.",
                           "Shh... it's nap time, little one.", "Let's carry you to your crib."};
    for (const char* line : lines) {
        EXPECT_EQ(TextAt(p, "HUD/DialogueBox/Line"), line);
        p.Tap(Player::NextButton);
        // The next line starts typing at once: a character on each frame.
        p.w.RunFrames(60);
    }
    EXPECT_FALSE(p.Dialoguing()) << "the tap after the last line closes the box";
    EXPECT_TRUE(p.w.RunUntil([&] { return p.InPlay(); }, 3.0)) << "the view and the controls come back";
    EXPECT_TRUE(gm->Controller->CanControl);
    EXPECT_EQ(TextAt(p, "HUD/HintPanel/HintText"), "Pick the baby up and put it to bed in the crib");
    EXPECT_EQ(p.w.Log().ErrorCount(), 0u);
}
