#pragma once
// Nook::TimelineController: starts a cutscene. With SetPlayer, the cutscene's "Player" track
// is bound to the chosen character's model animator and its "Camera" track to the camera
// rig's brain before it plays; its other tracks keep their authored bindings.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/timeline/PlayableDirector.hpp"

namespace Nook {

class TimelineController : public platform::Behaviour {
  public:
    bool SetPlayer = false;
    platform::Ref<platform::PlayableDirector> playableDirector;

    static void Describe(platform::TypeInfo<TimelineController>& t);
    void Play();
    void PlayerSet();
};

} // namespace Nook
