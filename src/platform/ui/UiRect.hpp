#pragma once
// UiRect: the rectangle of a widget relative to its parent's rectangle (the canvas's at the
// root). All values are canvas units with y up, like the usual rect-transform convention:
//  - AnchorMin/AnchorMax (0..1 of the parent rect) give the anchor box; equal anchors pin
//    the widget to a point, spread anchors stretch it with the parent.
//  - SizeDelta is the size beyond the anchor box (the plain size when the anchors meet).
//  - Pivot (0..1 of the widget's own rect) is the point that AnchoredPosition places,
//    measured from the pivot's share of the anchor box; rotation and scale turn about it.
// The object's Transform adds its local Z rotation (degrees) and X/Y scale; its position is
// not used under a canvas. An object without a UiRect takes its parent's rectangle.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/RectF.hpp"

#include <glm/glm.hpp>

namespace platform {

class UiRect : public Component {
  public:
    glm::vec2 AnchorMin{0.5f, 0.5f};
    glm::vec2 AnchorMax{0.5f, 0.5f};
    glm::vec2 Pivot{0.5f, 0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f, 100.0f};

    static void Describe(TypeInfo<UiRect>& t);

    struct Placement {
        glm::vec2 PivotPosition{0.0f}; // in the parent's space
        RectF Rect;                    // in the widget's own space (pivot at the origin)
    };
    // Where this widget sits inside `parent` (a rectangle in the parent's space).
    Placement PlaceIn(const RectF& parent) const;

    // Sets both anchors to `anchor` and the size, keeping the pivot.
    void SetAnchorAndSize(const glm::vec2& anchor, const glm::vec2& size);
    // Puts the pivot on the screen pixel `pixel` (bottom-left origin, y up), for a widget right
    // under its canvas: pins the anchors to the bottom-left corner and takes the canvas scale
    // out, so it holds on a canvas laid out in pixels and on a scaled one alike.
    void PlaceAtScreenPixel(const glm::vec2& pixel);
};

} // namespace platform
