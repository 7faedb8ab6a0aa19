/*
 * Runs one conversation at a time from a queue of lines. StartDialogue copies the conversation,
 * opens the view through Dialoging(true), fills the queue and shows the first line.
 * DisplayNextSentence then takes one line per call, and on an empty queue goes to EndDialogue,
 * which closes the view and fires the end event. The camera, the HUD and the box are switched
 * together in Dialoging.
 */
#include "cutscene/DialogueManager.hpp"

#include "core/GameManager.hpp"
#include "level/UIManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "platform/ui/TextTyping.hpp"
#include "player/CameraManager.hpp"

namespace Nook {

void DialogueManager::Describe(platform::TypeInfo<DialogueManager>& t) {
    t.Field("InitFromGameManager", &DialogueManager::InitFromGameManager);
    t.Field("nameText", &DialogueManager::nameText);
    t.Field("dialogueText", &DialogueManager::dialogueText);
    t.Field("m_CharacterImage", &DialogueManager::m_CharacterImage);
    t.Field("DialogueBox", &DialogueManager::DialogueBox);
    t.Operation<&DialogueManager::DisplayNextSentence>("DisplayNextSentence");
    t.Operation<&DialogueManager::EndDialogue>("EndDialogue");
    t.Operation<&DialogueManager::Dialoging>("Dialoging");
}

// Init runs by one of two routes: joined to the game manager's m_InitAllBehavior here, or from
// Start when InitFromGameManager is off.
void DialogueManager::Awake() {
    Claim(this);
    if (InitFromGameManager)
        if (GameManager* gm = GameManager::Instance())
            gm->m_InitAllBehavior.Join<&DialogueManager::Init>(this);
}

void DialogueManager::Start() {
    if (!InitFromGameManager) Init();
}

void DialogueManager::Init() {
    AllDialogues.clear();
    UI = UIManager::Instance();
    if (DialogueBox) DialogueBox->RestartById("IsClose");
}

namespace {

void SetBrainBlend(const platform::CameraBlendDefinition& blend) {
    if (CameraManager* cameras = CameraManager::Instance()) cameras->BlendModeChange(blend);
}

} // namespace

void DialogueManager::StartDialogue(const Dialogues& dialogues) {
    // Checked before anything is changed, so a refused conversation leaves the current state as it
    // was.
    if (!dialogues.Focus) {
        platform::LogError("There is No Focus For Dialogue");
        return;
    }
    BlendModeStart = dialogues.BlendModeStart;
    BlendModeEnd = dialogues.BlendModeEnd;
    m_Character = dialogues.Human;
    if (m_CharacterImage) {
        m_CharacterImage->gameObject().SetActive(!dialogues.CharacterImage.empty());
        if (!dialogues.CharacterImage.empty()) m_CharacterImage->SetSprite(dialogues.CharacterImage);
    }
    currentDialogue = dialogues;
    // Focus and filedOfView must be set before Dialoging(true), which reads both.
    Focus = dialogues.Focus;
    filedOfView = dialogues.FiledOfview;
    defaultState = dialogues.AtEndDefaultState;
    Dialoging(true);
    if (nameText) nameText->SetText(m_Character ? m_Character->CharacterName : std::string());
    AllDialogues.clear();
    for (const Dialogue& line : dialogues.dialogue)
        AllDialogues.push_back(line);
    SetBrainBlend(BlendModeStart);
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    // With two lines, StartDialogue shows the first, the next call the second, and the one after
    // that ends the dialogue. A conversation without lines ends at once.
    if (AllDialogues.empty()) {
        if (defaultState && m_Character) m_Character->SetDefaultState();
        EndDialogue();
        return;
    }
    // Stops a line still being typed, which would otherwise keep overwriting the new text.
    StopAllRoutines();
    // Copied because pop_front destroys the queued element.
    const Dialogue line = AllDialogues.front();
    AllDialogues.pop_front();
    StartRoutine(TypeSentence(line.sentences));
    if (line.Actions) line.Actions->SetAction();
    if (!line.TriggerEvents.Empty()) line.TriggerEvents.Invoke();
}

// The sentence is taken by value, so the coroutine owns its text across frames. "Hi" shows "H",
// then "Hi" a frame later.
platform::Routine DialogueManager::TypeSentence(std::string sentence) {
    if (dialogueText) dialogueText->SetText(std::string());
    const std::size_t units = platform::Utf16Length(sentence);
    for (std::size_t typed = 1; typed <= units; ++typed) {
        if (dialogueText) dialogueText->SetText(std::string(platform::Utf16Prefix(sentence, typed)));
        co_await platform::NextFrame();
    }
}

// The end blend is set before the camera is released, and the end event fires once isDialoging is
// false.
void DialogueManager::EndDialogue() {
    SetBrainBlend(BlendModeEnd);
    Dialoging(false);
    if (!currentDialogue.DialogueEndEvent.Empty()) currentDialogue.DialogueEndEvent.Invoke();
}

void DialogueManager::Dialoging(bool IsDialoging) {
    isDialoging = IsDialoging;
    if (platform::VirtualCamera* focus = Focus.Get()) {
        focus->FieldOfView = filedOfView;
        focus->gameObject().SetActive(IsDialoging);
        focus->Priority = IsDialoging ? FocusPriority : 0;
    }
    // Looks the HUD up again if Init has not run or the stored one is gone.
    if (!UI) UI = UIManager::Instance();
    if (UI) UI->Focus(IsDialoging);
    if (DialogueBox) {
        DialogueBox->CompleteAll();
        DialogueBox->RestartById(IsDialoging ? "IsOpen" : "IsClose");
    }
}

} // namespace Nook
