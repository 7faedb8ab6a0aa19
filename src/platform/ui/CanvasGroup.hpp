#pragma once
// CanvasGroup: settings that apply to an object and everything below it. Alpha multiplies
// down the tree (a group at 0.5 inside a group at 0.5 draws at 0.25); a subtree whose alpha
// reaches 0 no longer catches the pointer. BlocksRaycasts=false lets the pointer pass
// through to whatever is below; Interactable=false keeps the widgets visible and in the way
// of the pointer, but they ignore it. A disabled group has no effect.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

class CanvasGroup : public Behaviour {
  public:
    float Alpha = 1.0f; // 0..1
    bool Interactable = true;
    bool BlocksRaycasts = true;

    static void Describe(TypeInfo<CanvasGroup>& t);

    void SetAlpha(float alpha);
    void SetInteractable(bool value) { Interactable = value; }
    void SetBlocksRaycasts(bool value) { BlocksRaycasts = value; }
};

} // namespace platform
