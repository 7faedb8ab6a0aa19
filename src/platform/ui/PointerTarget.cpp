/*
 * Registers the Interactable flag and its setter by name with the type description.
 */
#include "platform/ui/PointerTarget.hpp"

namespace platform {

void PointerTarget::Describe(TypeInfo<PointerTarget>& t) {
    t.Field("Interactable", &PointerTarget::Interactable);
    t.Operation("SetInteractable", &PointerTarget::SetInteractable);
}

} // namespace platform
