#include "cutscene/DialogueTrigger.hpp"

#include "core/GameManager.hpp"
#include "cutscene/DialogueManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/TypeInfo.hpp"

namespace Nook {

void DialogueTrigger::Describe(platform::TypeInfo<DialogueTrigger>& t) {
    t.Field("isPlayer", &DialogueTrigger::isPlayer);
    t.Field("dialogues", &DialogueTrigger::dialogues);
    t.Operation<&DialogueTrigger::TriggerDialogue>("TriggerDialogue");
}

void DialogueTrigger::Start() {
    if (prepared) return;
    prepared = true;
    if (isPlayer && !dialogues.Human) {
        GameManager* gm = GameManager::Instance();
        dialogues.Human = gm && gm->Player ? gm->Player->GetComponent<HumanoidBehavior>() : nullptr;
    }
    if (dialogues.Focus) dialogues.Focus->gameObject().SetActive(false);
}

void DialogueTrigger::TriggerDialogue() {
    // A scene event may ask before this trigger's first frame (a level's start, as the
    // environment loads): the first-frame set-up runs now then, not over the open dialogue.
    Start();
    if (DialogueManager* manager = DialogueManager::Instance())
        manager->StartDialogue(dialogues);
    else
        platform::LogWarning("DIALOGUE: no dialogue manager in the play scene, '" + gameObject().Name() +
                             "' not shown");
}

} // namespace Nook
