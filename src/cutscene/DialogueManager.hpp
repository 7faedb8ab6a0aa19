#pragma once
// Nook::DialogueManager: the play scene's dialogue box. StartDialogue shows a conversation's
// speaker, portrait and first line; each DisplayNextSentence (the box's next button) shows the
// next line, typed one UTF-16 unit a frame from the frame it is asked for, and the call after
// the last line closes the box. While a dialogue shows, its camera frames it at priority 20,
// the player's input is off and the HUD fades out.

#include "core/SingleInstance.hpp"
#include "cutscene/Dialogues.hpp"
#include "platform/object/Component.hpp"
#include "platform/runtime/Routine.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <deque>
#include <string>

namespace Nook {

class UIManager;

class DialogueManager : public platform::Behaviour, public SingleInstance<DialogueManager> {
  public:
    bool InitFromGameManager = true;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> dialogueText;
    platform::Ref<platform::Image> m_CharacterImage;
    platform::Ref<platform::Tween> DialogueBox; // its tweens "IsOpen" and "IsClose"
    std::deque<Dialogue> AllDialogues;          // lines still to show
    bool isDialoging = false;
    platform::Ref<platform::VirtualCamera> Focus;
    platform::Ref<UIManager> UI;
    float filedOfView = 0.0f;
    bool defaultState = false;
    platform::Ref<HumanoidBehavior> m_Character;
    Dialogues currentDialogue; // the conversation being shown (a copy of its trigger's)
    platform::CameraBlendDefinition BlendModeStart{platform::BlendStyle::EaseInOut, 2.0f, {}};
    platform::CameraBlendDefinition BlendModeEnd{platform::BlendStyle::EaseInOut, 2.0f, {}};

    static constexpr int FocusPriority = 20;

    static void Describe(platform::TypeInfo<DialogueManager>& t);
    void Awake() override;
    void Start() override;
    void Init();

    void StartDialogue(const Dialogues& dialogues);
    void DisplayNextSentence();
    void EndDialogue();
    void Dialoging(bool IsDialoging);
    platform::Routine TypeSentence(std::string sentence);
};

} // namespace Nook
