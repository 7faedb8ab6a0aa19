/*
 * Names the fields of a conversation and of its lines for the platform's type description. A
 * Dialogues holds its lines as a vector of Dialogue, so both descriptions are needed to cover a
 * whole conversation.
 */
#include "cutscene/Dialogues.hpp"

#include "platform/reflect/TypeInfo.hpp"

namespace Nook {

void Dialogue::Describe(platform::TypeInfo<Dialogue>& t) {
    t.Field("sentences", &Dialogue::sentences);
    t.Field("Actions", &Dialogue::Actions);
    t.Field("TriggerEvents", &Dialogue::TriggerEvents);
}

void Dialogues::Describe(platform::TypeInfo<Dialogues>& t) {
    t.Field("Human", &Dialogues::Human);
    t.Field("CharacterImage", &Dialogues::CharacterImage);
    t.Field("AtEndDefaultState", &Dialogues::AtEndDefaultState);
    t.Field("dialogue", &Dialogues::dialogue);
    t.Field("DialogueEndEvent", &Dialogues::DialogueEndEvent);
    t.Field("Focus", &Dialogues::Focus);
    // The string repeats the member's exact spelling, including the lowercase v.
    t.Field("FiledOfview", &Dialogues::FiledOfview);
    t.Field("BlendModeStart", &Dialogues::BlendModeStart);
    t.Field("BlendModeEnd", &Dialogues::BlendModeEnd);
}

} // namespace Nook
