#pragma once
// Graphic: the base of everything a canvas draws (images, texts). It carries the colour,
// whether it catches the pointer, and a tint that widgets (button states) set without
// touching the authored colour. The drawn colour is Color * tint with the alpha also
// multiplied by the canvas groups above.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

struct UiNode;
struct UiDrawContext;

class Graphic : public Behaviour {
  public:
    glm::vec4 Color{1.0f};     // RGBA 0..1
    bool RaycastTarget = true; // catches the pointer (and hides what is below from it)

    static void Describe(TypeInfo<Graphic>& t);

    void SetAlpha(float alpha);
    void SetColor(glm::vec3 rgb) { Color = glm::vec4(rgb, Color.a); }
    const glm::vec4& Tint() const { return tint; }
    void SetTint(const glm::vec4& value) { tint = value; }
    // Colour to draw with, given the canvas-group alpha of the node.
    glm::vec4 DrawColor(float groupAlpha) const;

    // Issues the draw calls for this graphic laid out as `node`. Windowed runs only.
    virtual void Draw(UiDrawContext& ctx, const UiNode& node) const;

  private:
    glm::vec4 tint{1.0f};
};

} // namespace platform
