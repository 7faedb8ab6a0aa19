/*
 * Holds the colour arithmetic shared by drawable widgets, plus a default Draw that draws nothing.
 */
#include "platform/ui/Graphic.hpp"

#include <algorithm>

namespace platform {

void Graphic::Describe(TypeInfo<Graphic>& t) {
    t.Field("Color", &Graphic::Color);
    t.Field("RaycastTarget", &Graphic::RaycastTarget);
    t.Operation("SetAlpha", &Graphic::SetAlpha);
    t.Operation("SetColor", &Graphic::SetColor);
}

void Graphic::SetAlpha(float alpha) {
    Color.a = std::clamp(alpha, 0.0f, 1.0f);
}

glm::vec4 Graphic::DrawColor(float groupAlpha) const {
    // Clamped before the group alpha is applied, so an overbright tint cannot cancel a fade: alpha
    // 1 * 2 becomes 1, and a group at 0.5 gives 0.5.
    glm::vec4 c = glm::clamp(Color * tint, glm::vec4(0.0f), glm::vec4(1.0f));
    c.a *= groupAlpha;
    return c;
}

void Graphic::Draw(UiDrawContext&, const UiNode&) const {}

} // namespace platform
