#pragma once
// Nook::Dialogue and Nook::Dialogues: a conversation as scene data. One speaker, an optional
// portrait, the lines in order (each may start an action of the speaker and fire reactions),
// the reactions at its end and the virtual camera that frames it.

#include "core/ActionTrigger.hpp"
#include "platform/camera/CameraBlend.hpp"
#include "platform/camera/VirtualCamera.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "player/HumanoidBehavior.hpp"

#include <string>
#include <vector>

namespace Nook {

struct Dialogue {
    std::string sentences;                // the line (one, despite the name)
    platform::Ref<ActionTrigger> Actions; // started when the line shows; may be none
    platform::EventList TriggerEvents;    // fired when the line shows
    static void Describe(platform::TypeInfo<Dialogue>& t);
};

struct Dialogues {
    platform::Ref<HumanoidBehavior> Human; // the speaker; its CharacterName is shown
    std::string CharacterImage;            // portrait sprite; empty: no portrait
    bool AtEndDefaultState = true;
    std::vector<Dialogue> dialogue;
    platform::EventList DialogueEndEvent;
    platform::Ref<platform::VirtualCamera> Focus; // required
    float FiledOfview = 22.0f;                    // degrees given to Focus
    platform::CameraBlendDefinition BlendModeStart{platform::BlendStyle::EaseInOut, 2.0f, {}};
    platform::CameraBlendDefinition BlendModeEnd{platform::BlendStyle::EaseInOut, 2.0f, {}};
    static void Describe(platform::TypeInfo<Dialogues>& t);
};

} // namespace Nook
