#pragma once
// Nook::TimelineEvents: marks a cutscene's span. The cutscene switches this object on at its
// start and off at its end (an activation track); switched on, the game goes into cutscene
// mode (player hidden, the cutscene's cameras on, the skip button as SkipAble says), and
// switched off it comes back to play. OnTimelineStart and OnTimelineEnd follow each.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <vector>

class TimelineHandler;

namespace Nook {

class TimelineEvents : public platform::Behaviour {
  public:
    bool SkipAble = true;
    platform::Ref<platform::GameObject> Cameras;
    std::vector<platform::Ref<TimelineHandler>> OtherCharacters;
    platform::EventList OnTimelineStart;
    platform::EventList OnTimelineEnd;
    bool ActivePlayer = false;

    static void Describe(platform::TypeInfo<TimelineEvents>& t);
    void OnEnable() override;
    void OnDisable() override;
};

// The same start and end for cutscenes that leave the player, the skip button and the game
// mode alone.
class IntroEvents : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> Cameras;
    platform::EventList OnTimelineStart;
    platform::EventList OnTimelineEnd;

    static void Describe(platform::TypeInfo<IntroEvents>& t);
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Nook
