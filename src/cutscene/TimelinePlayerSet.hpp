#pragma once
// TimelinePlayerSet: points a cutscene's virtual camera at the chosen character: on its
// first frame Targets[Character] (the stored "Character" setting) becomes the camera's
// look-at and/or follow target.

#include "platform/camera/VirtualCamera.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <vector>

class TimelinePlayerSet : public platform::Behaviour {
  public:
    platform::Ref<platform::VirtualCamera> Camera;
    std::vector<platform::Ref<platform::Transform>> Targets; // one per selectable character
    bool LookAt = false;
    bool Follow = false;

    static void Describe(platform::TypeInfo<TimelinePlayerSet>& t);
    void Start() override;
};
