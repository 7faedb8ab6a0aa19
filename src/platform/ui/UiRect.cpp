/*
 * Turns a widget's anchors, pivot, offset and size into a rectangle inside its parent. PlaceIn is
 * the pure calculation; the two setters only write fields that it reads later.
 */
#include "platform/ui/UiRect.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/runtime/Screen.hpp"
#include "platform/ui/Canvas.hpp"

namespace platform {

void UiRect::Describe(TypeInfo<UiRect>& t) {
    t.Field("AnchorMin", &UiRect::AnchorMin);
    t.Field("AnchorMax", &UiRect::AnchorMax);
    t.Field("Pivot", &UiRect::Pivot);
    t.Field("AnchoredPosition", &UiRect::AnchoredPosition);
    t.Field("SizeDelta", &UiRect::SizeDelta);
}

UiRect::Placement UiRect::PlaceIn(const RectF& parent) const {
    const glm::vec2 parentSize = parent.Size();
    const glm::vec2 boxMin = parent.Min + AnchorMin * parentSize;
    const glm::vec2 boxMax = parent.Min + AnchorMax * parentSize;
    // On one axis, a parent from 0 to 200 with anchors 0 and 1 and SizeDelta -20 gives size 180.
    // Pivot 0.5 then puts the pivot at 100 and the rect at -90 to 90 around it.
    const glm::vec2 size = (boxMax - boxMin) + SizeDelta;
    Placement p;
    p.PivotPosition = boxMin + (boxMax - boxMin) * Pivot + AnchoredPosition;
    p.Rect.Min = -Pivot * size;
    p.Rect.Max = p.Rect.Min + size;
    return p;
}

void UiRect::SetAnchorAndSize(const glm::vec2& anchor, const glm::vec2& size) {
    AnchorMin = AnchorMax = anchor;
    SizeDelta = size;
}

void UiRect::PlaceAtScreenPixel(const glm::vec2& pixel) {
    const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
    const float scale =
        canvas ? canvas->ScaleFor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())})
               : 1.0f;
    AnchorMin = AnchorMax = glm::vec2(0.0f);
    // Pixels become canvas units: pixel 300 at scale 2 is stored as 150.
    AnchoredPosition = pixel / scale;
}

} // namespace platform
