#pragma once
// PointerTarget: the base of widgets that take the pointer (buttons, sliders, on-screen
// controls). The UI system sends a target the down of a pointer that lands on it (or on a
// child without a target of its own), then every move and the up of that same pointer, even
// when it has left the widget. Each pointer is routed on its own, so several fingers can
// hold several widgets at once. A target catches the pointer with its own rect, so an
// invisible pad needs no image.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/RectF.hpp"

#include <glm/glm.hpp>

namespace platform {

class UiSystem;

// The mouse's pointer id; fingers use ids from 0.
inline constexpr int MousePointerId = -1;

struct UiPointerEvent {
    int PointerId = MousePointerId;
    glm::vec2 Position{0.0f};      // pixels, top-left origin
    glm::vec2 PressPosition{0.0f}; // where this pointer went down, pixels
    // The same point in the target's own space (canvas units, y up, pivot at the origin), its
    // change since this pointer's previous event, and the target's rect in that space.
    glm::vec2 LocalPosition{0.0f};
    glm::vec2 LocalDelta{0.0f};
    RectF LocalRect;
    // Ups, and moves for targets that track hover: the pointer is over this target now, with
    // nothing else on top of it. Other moves: inside the target's rect.
    bool Over = true;
    // The target and every canvas group above it allow interaction now.
    bool Interactable = true;
    UiSystem* System = nullptr;
};

struct UiFrame {
    UiSystem* System = nullptr;
    bool Interactable = true; // as in UiPointerEvent
};

class PointerTarget : public Behaviour {
  public:
    bool Interactable = true;

    static void Describe(TypeInfo<PointerTarget>& t);
    void SetInteractable(bool value) { Interactable = value; }

    // A pointer went down on this target while it was interactable. Return false to leave
    // the pointer alone (it still counts as over the UI and reaches nothing else).
    virtual bool OnPointerDown(const UiPointerEvent&) { return true; }
    // A pointer this target took moved.
    virtual void OnPointerDrag(const UiPointerEvent&) {}
    // A pointer this target took went up (Over: on this target) or was cancelled (Over false).
    virtual void OnPointerUp(const UiPointerEvent&) {}
    // Once a frame in the UI phase while laid out (active under an enabled canvas).
    virtual void OnUiFrame(const UiFrame&) {}
    // Whether drags need UiPointerEvent::Over to say if anything covers the target. Finding
    // that out takes a full layout per move, which controls that ignore it are spared.
    virtual bool TracksHover() const { return false; }
};

} // namespace platform
