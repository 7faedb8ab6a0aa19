#pragma once
// Nook::ControllerInputManager: reads the player's input every frame and hands it to the
// character every fixed step. CanControl is the one switch that takes control away from the
// player and gives it back.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace Nook {

class CharacterController;

class ControllerInputManager : public platform::Behaviour {
public:
    bool CanControl = true;
    platform::Ref<CharacterController> m_Character;
    glm::vec3 m_Move{0.0f};
    bool m_Jump = false;
    bool m_Run = false;
    bool m_Crouch = false;

    static void Describe(platform::TypeInfo<ControllerInputManager>& t);
    void Init();
    void Start() override;
};

} // namespace Nook
