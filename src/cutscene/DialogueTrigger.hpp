#pragma once
// Nook::DialogueTrigger: a conversation authored in the scene, started by a scene event
// (TriggerDialogue). A player-spoken one left without a speaker takes the player's character.

#include "cutscene/Dialogues.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

class DialogueTrigger : public platform::Behaviour {
  public:
    bool isPlayer = false;
    Dialogues dialogues;

    static void Describe(platform::TypeInfo<DialogueTrigger>& t);
    void Start() override;
    void TriggerDialogue();

  private:
    bool prepared = false;
};

} // namespace Nook
