#pragma once
// Nook::AnimationEventTriggers: named reactions to the text events that animation clips
// raise while an authored action plays (forwarded by the humanoid behaviour).

#include "platform/object/Component.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>
#include <vector>

namespace Nook {

struct AnimationEvents {
    std::string EventCallBack; // the animation event's text
    platform::EventList OnEventCallBack;
    static void Describe(platform::TypeInfo<AnimationEvents>& t);
};

class AnimationEventTriggers : public platform::Behaviour {
  public:
    std::vector<AnimationEvents> AnimationCallBacks;

    static void Describe(platform::TypeInfo<AnimationEventTriggers>& t);
    // Only the first record with the name runs; no match does nothing.
    void EventTrigger(const std::string& str);
};

} // namespace Nook
