#include "player/ControllerInputManager.hpp"

namespace Nook {

void ControllerInputManager::Describe(platform::TypeInfo<ControllerInputManager>& t) {
    t.Field("CanControl", &ControllerInputManager::CanControl);
    t.Operation<&ControllerInputManager::Init>("Init");
}

void ControllerInputManager::Init() {}

void ControllerInputManager::Start() { Init(); }

} // namespace Nook
