#pragma once
// Text: a label drawn with the UI font (DejaVu Sans, set up by the render side) inside the
// widget's rect, wrapped to its width, placed by its alignment. FontSize is in canvas
// units, so text scales with the canvas. Texts do not catch the pointer unless asked to,
// so a label over the look pad does not get in the way of a drag. Rotation is not applied
// to text; it is drawn upright at the rect's screen position.

#include "platform/reflect/FieldCodec.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline constexpr const char* TextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
template <> struct EnumNames<TextAnchor> {
    static constexpr const char* const* Names = TextAnchorNames;
    static constexpr int Count = 9;
};

class Text : public Graphic {
  public:
    std::string Content;    // the "Text" field; UTF-8, '\n' breaks lines
    float FontSize = 24.0f; // canvas units
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool WordWrap = true;

    Text() { RaycastTarget = false; }
    static void Describe(TypeInfo<Text>& t);

    void SetText(std::string value) { Content = std::move(value); }
    void Draw(UiDrawContext& ctx, const UiNode& node) const override;
};

} // namespace platform
