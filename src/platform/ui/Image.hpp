#pragma once
// Image: a sprite (content/sprites/NAME.png) or, without one, a plain rectangle in its
// colour, stretched over the widget's rect. A fill method shows only part of it:
// Horizontal from the left (origin 0) or right (1), Vertical from the bottom (0) or top (1),
// Radial360 sweeping from the bottom (origin 0), right (1), top (2) or left (3).

#include "platform/reflect/FieldCodec.hpp"
#include "platform/ui/Graphic.hpp"

#include <string>

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

inline constexpr const char* FillMethodNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
template <> struct EnumNames<FillMethod> {
    static constexpr const char* const* Names = FillMethodNames;
    static constexpr int Count = 4;
};

class Image : public Graphic {
  public:
    std::string Sprite; // name in content/sprites; empty draws plain colour
    FillMethod Fill = FillMethod::None;
    float FillAmount = 1.0f;   // 0..1 of the image shown
    int FillOrigin = 0;        // see above
    bool FillClockwise = true; // radial sweep direction

    static void Describe(TypeInfo<Image>& t);

    void SetFillAmount(float amount);
    void SetSprite(std::string name) { Sprite = std::move(name); }
    void Draw(UiDrawContext& ctx, const UiNode& node) const override;
};

} // namespace platform
