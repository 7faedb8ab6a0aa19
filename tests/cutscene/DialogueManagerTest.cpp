/*
 * Runs conversations through a DialogueManager in a small world and reads back the text, portrait,
 * camera blend and events they produce. Every test builds a fresh Box, makes a conversation with
 * Talk and hands it to StartDialogue or to a trigger. Typing moves on only as the world steps
 * frames, so a check made straight after a call sees the state of the request's own frame.
 * DisplayNextSentence goes on to the next line and, past the last one, closes the conversation.
 */
#include "support/TestWorld.hpp"

#include "core/ActionTrigger.hpp"
#include "core/GameManager.hpp"
#include "cutscene/DialogueManager.hpp"
#include "cutscene/DialogueTrigger.hpp"
#include "platform/camera/Camera.hpp"
#include "platform/camera/CameraBrain.hpp"
#include "player/CameraManager.hpp"
#include "player/HumanoidBehavior.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// The dialogue box (name, line, portrait), its manager, a camera rig whose blend is watched,
// and a speaker; a conversation is built with lines and a focus camera.
struct Box {
    // Declared first because the members below are initialised from it in order of declaration; it
    // also outlives them all.
    TestWorld w;
    Text& name = w.Create("Name").AddComponent<Text>();
    Text& line = w.Create("Line").AddComponent<Text>();
    Image& portrait = w.Create("Portrait").AddComponent<Image>();
    CameraBrain* brain = nullptr;
    Nook::DialogueManager* manager = nullptr;
    Nook::HumanoidBehavior* speaker = nullptr;
    VirtualCamera* focus = nullptr;

    // The manager's object is created unplaced so that its references are filled in before Place
    // brings it into the world. This world has no GameManager at that point, hence
    // InitFromGameManager is false and the labels and portrait are given by hand. The closing step
    // gives all components one frame before a test acts.
    Box() {
        GameObject& cam = w.Create("Main Camera");
        cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
        auto& rig = w.Create("Rig").AddComponent<Nook::CameraManager>();
        rig.CameraBrain = brain;
        GameObject& m = w.World().CreateUnplaced("DialogueManager", nullptr, nullptr);
        manager = &m.AddComponent<Nook::DialogueManager>();
        manager->InitFromGameManager = false;
        manager->nameText = &name;
        manager->dialogueText = &line;
        manager->m_CharacterImage = &portrait;
        w.World().Place({&m});
        speaker = &w.Create("Mom").AddComponent<Nook::HumanoidBehavior>();
        speaker->CharacterName = "Mom";
        focus = &w.Create("Focus").AddComponent<VirtualCamera>();
        w.Step();
    }
    // The start and end blends differ in style on purpose, so that the brain's DefaultBlend tells
    // which of the two was applied last. Lines come without an action or listeners; a test that
    // wants some adds them to the returned value before starting it.
    Nook::Dialogues Talk(const std::vector<std::string>& lines) {
        Nook::Dialogues d;
        d.Human = speaker;
        d.Focus = focus;
        d.CharacterImage = "portrait_mom";
        d.BlendModeStart = {BlendStyle::Cut, 0.0f, {}};
        d.BlendModeEnd = {BlendStyle::Linear, 1.5f, {}};
        for (const std::string& l : lines)
            d.dialogue.push_back({l, nullptr, {}});
        return d;
    }
};

} // namespace

TEST(DialogueManager, ALineIsTypedOneUnitAFrameFromTheFrameOfTheRequest) {
    Box b;
    const std::string thirty = "Shh... it's nap time, little!";
    // Pins the length at 29, so that the mark added next makes exactly 30 and the frame counts
    // below hold.
    ASSERT_EQ(thirty.size(), 29u);
    const std::string line = thirty + "!"; // 30 characters
    b.manager->StartDialogue(b.Talk({line}));
    EXPECT_EQ(b.line.Content, "S") << "the first character on the frame of the request";
    // One character is out already, so 28 frames bring the count to 29 of 30, and one more step
    // completes the line.
    b.w.RunFrames(28);
    EXPECT_EQ(b.line.Content, line.substr(0, 29));
    b.w.Step();
    EXPECT_EQ(b.line.Content, line) << "the last one 29 frames later";
    EXPECT_EQ(b.name.Content, "Mom");
    EXPECT_TRUE(b.portrait.gameObject().ActiveSelf());
    EXPECT_EQ(b.portrait.Sprite, "portrait_mom");
}

TEST(DialogueManager, NextDuringTypingShowsTheNextLineFromItsStartAndTheLastNextCloses) {
    Box b;
    int ends = 0;
    Nook::Dialogues talk = b.Talk({"Look at those heavy eyes", "Shh"});
    talk.DialogueEndEvent.AddListener([&] { ++ends; });
    b.manager->StartDialogue(talk);
    EXPECT_TRUE(b.manager->isDialoging);
    EXPECT_TRUE(b.focus->gameObject().ActiveSelf());
    EXPECT_EQ(b.focus->Priority, Nook::DialogueManager::FocusPriority);
    EXPECT_FLOAT_EQ(b.focus->FieldOfView, 22.0f);
    EXPECT_EQ(b.brain->DefaultBlend.Style, BlendStyle::Cut) << "the start blend before the first line";
    // Three frames after the request four characters are out, "Look", so the line is still being
    // typed when the next one is asked for.
    b.w.RunFrames(3);
    b.manager->DisplayNextSentence();
    EXPECT_EQ(b.line.Content, "S") << "the unfinished line is not completed";
    // "Shh" needs only two more frames after its first character; the spare ones show that a
    // finished line stays as it is and that the conversation waits for a request instead of ending
    // by itself.
    b.w.RunFrames(5);
    EXPECT_EQ(b.line.Content, "Shh");
    EXPECT_EQ(ends, 0);
    // No line is left, so this call closes the conversation at once: the focus camera goes off,
    // its priority drops to 0 and the end event fires, all without a frame in between.
    b.manager->DisplayNextSentence();
    EXPECT_FALSE(b.manager->isDialoging);
    EXPECT_FALSE(b.focus->gameObject().ActiveSelf());
    EXPECT_EQ(b.focus->Priority, 0);
    EXPECT_EQ(b.brain->DefaultBlend.Style, BlendStyle::Linear) << "the end blend";
    EXPECT_EQ(ends, 1);
}

TEST(DialogueManager, AConversationWithoutFocusDoesNotStartAndAnEmptyOneOpensAndCloses) {
    Box b;
    Nook::Dialogues lost = b.Talk({"Hello"});
    // A missing focus makes StartDialogue log a message and return with nothing opened, which is
    // why the same manager can take the next conversation below.
    lost.Focus = nullptr;
    b.manager->StartDialogue(lost);
    EXPECT_TRUE(b.w.Log().Contains("There is No Focus For Dialogue"));
    EXPECT_FALSE(b.manager->isDialoging);
    EXPECT_EQ(b.line.Content, "");
    int ends = 0;
    Nook::Dialogues empty = b.Talk({});
    empty.CharacterImage.clear();
    empty.DialogueEndEvent.AddListener([&] { ++ends; });
    // With no lines there is nothing to wait for: the conversation opens and closes within this
    // one call, and its end event still fires once.
    b.manager->StartDialogue(empty);
    EXPECT_FALSE(b.manager->isDialoging);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(b.portrait.gameObject().ActiveSelf()) << "no portrait, no slot";
}

TEST(DialogueTrigger, APlayerSpokenDialogueWithoutSpeakerTakesThePlayersCharacter) {
    Box b;
    GameObject& player = b.w.Create("Player");
    auto& mine = player.AddComponent<Nook::HumanoidBehavior>();
    mine.CharacterName = "Nanny";
    auto& gm = b.w.Create("GameManager").AddComponent<Nook::GameManager>();
    gm.Player = &player.transform();
    // Unplaced until its dialogue is filled in, so the trigger does not enter the world half set
    // up.
    GameObject& t = b.w.World().CreateUnplaced("Talk", nullptr, nullptr);
    auto& trigger = t.AddComponent<Nook::DialogueTrigger>();
    trigger.isPlayer = true;
    trigger.dialogues = b.Talk({"Hi"});
    // Talk names Mom as the speaker; clearing that leaves the trigger to take the HumanoidBehavior
    // found on the game manager's player.
    trigger.dialogues.Human = nullptr;
    b.w.World().Place({&t});
    // Asked before its first frame, as a level's start does while the House loads.
    trigger.TriggerDialogue();
    EXPECT_EQ(b.name.Content, "Nanny");
    b.w.Step();
    EXPECT_TRUE(b.focus->gameObject().ActiveSelf()) << "its first frame does not switch the open camera off";
}

TEST(DialogueManager, ALinesActionAndReactionsStartWithItAndTheEndMayLeaveTheSpeakerInIt) {
    for (bool backToDefault : {true, false}) {
        // A new world for each pass, so an action left running by one pass cannot satisfy the
        // checks of the other.
        Box b;
        // Makes an action bound to the speaker; when it runs, its name shows up in
        // ActionPerforming.
        auto action = [&](const char* name) {
            auto& t = b.w.Create(name).AddComponent<Nook::ActionTrigger>();
            t.ActionToPerform = name;
            t.Behavior = b.speaker;
            return &t;
        };
        b.speaker->DefaultAction = action("Idle");
        Nook::Dialogues talk = b.Talk({"Hush", "Sleep now"});
        talk.AtEndDefaultState = backToDefault;
        int reactions = 0;
        talk.dialogue[1].Actions = action("Rock");
        talk.dialogue[1].TriggerEvents.AddListener([&] { ++reactions; });
        b.manager->StartDialogue(talk);
        // The opening line is on show, and the second line's reactions must not have fired ahead
        // of it.
        EXPECT_EQ(reactions, 0);
        b.manager->DisplayNextSentence();
        EXPECT_EQ(b.speaker->ActionPerforming, "Rock");
        EXPECT_EQ(reactions, 1);
        b.manager->DisplayNextSentence();
        // Closing returns the speaker to DefaultAction, "Idle", only when AtEndDefaultState is
        // set; otherwise the last line's "Rock" goes on.
        EXPECT_EQ(b.speaker->ActionPerforming, backToDefault ? "Idle" : "Rock") << backToDefault;
    }
}
