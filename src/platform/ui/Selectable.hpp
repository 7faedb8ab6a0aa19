#pragma once
// Selectable: a pointer target that tints a graphic by its state: normal, pressed (held by a
// pointer that is over it) or disabled (not interactable, itself or through a canvas group).
// The tint multiplies the graphic's own colour, so fades of that colour still work.

#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerTarget.hpp"

namespace platform {

class Selectable : public PointerTarget {
  public:
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    Ref<Graphic> TargetGraphic; // null: the graphic on this object

    static void Describe(TypeInfo<Selectable>& t);

    void OnUiFrame(const UiFrame& frame) final;
    // Whether the widget shows its pressed colour now.
    virtual bool ShowsPressed() const { return false; }
    // Per-frame work of a derived widget, after the tint (slider visuals).
    virtual void Refresh() {}

  protected:
    Graphic* Tinted() const;
};

} // namespace platform
