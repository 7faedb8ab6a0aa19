#include "platform/ui/Canvas.hpp"

#include "platform/object/World.hpp"
#include "platform/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void Canvas::Describe(TypeInfo<Canvas>& t) {
    t.Field("ScaleWithScreenSize", &Canvas::ScaleWithScreenSize);
    t.Field("ReferenceResolution", &Canvas::ReferenceResolution);
    t.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
    t.Field("ScaleFactor", &Canvas::ScaleFactor);
    t.Field("SortingOrder", &Canvas::SortingOrder);
}

void Canvas::OnEnable() {
    if (Engine* engine = world().GetEngine()) engine->System<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    Engine* engine = world().GetEngine();
    if (UiSystem* ui = engine ? engine->FindSystem<UiSystem>() : nullptr) ui->RemoveCanvas(*this);
}

float Canvas::ScaleFor(const glm::vec2& screen) const {
    if (!ScaleWithScreenSize || ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f)
        return ScaleFactor > 0.0f ? ScaleFactor : 1.0f;
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 with
    // match 0.5, which a linear blend of the two ratios would not.
    const float logWidth = std::log2(std::max(screen.x, 1.0f) / ReferenceResolution.x);
    const float logHeight = std::log2(std::max(screen.y, 1.0f) / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace platform
