#pragma once
// BombTrigger: an action button that works only near a place. Every frame it measures from
// its own object to Bomb; within Range the button shows CanBlastImage and its animator runs,
// otherwise it shows CannotBlastImage with the animator off. The button's click calls Blast,
// which runs InRangeEvents or OutRangeEvents.

#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"
#include "platform/reflect/EventList.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Image.hpp"

#include <string>

class BombTrigger : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> Bomb; // the place; none counts as out of range
    float Range = 0.0f;                      // metres; strictly nearer is in range
    bool canBlast = false;                   // in range at the last frame
    std::string CanBlastImage;               // sprite name shown in range
    std::string CannotBlastImage;            // sprite name shown out of range
    platform::Ref<platform::Image> BlastButton;
    platform::EventList InRangeEvents;
    platform::EventList OutRangeEvents;

    static void Describe(platform::TypeInfo<BombTrigger>& t);
    void Update() override;
    void Blast();
};
