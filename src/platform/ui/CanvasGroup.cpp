/*
 * Registers a group's settings and their setters by name, and clamps alpha set through SetAlpha to
 * 0..1; a direct write to the Alpha field bypasses that clamp.
 */
#include "platform/ui/CanvasGroup.hpp"

#include <algorithm>

namespace platform {

void CanvasGroup::Describe(TypeInfo<CanvasGroup>& t) {
    t.Field("Alpha", &CanvasGroup::Alpha);
    t.Field("Interactable", &CanvasGroup::Interactable);
    t.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
    t.Operation("SetAlpha", &CanvasGroup::SetAlpha);
    t.Operation("SetInteractable", &CanvasGroup::SetInteractable);
    t.Operation("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void CanvasGroup::SetAlpha(float alpha) {
    Alpha = std::clamp(alpha, 0.0f, 1.0f);
}

} // namespace platform
