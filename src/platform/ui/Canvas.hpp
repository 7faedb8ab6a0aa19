#pragma once
// Canvas: the root of a screen-space widget tree. Its rectangle is the whole screen; the
// objects below it are laid out in canvas units, which map to pixels by the canvas scale.
// Canvases draw in ascending SortingOrder (ties: scene order), so the highest is on top and
// gets the pointer first. A canvas below another canvas is an ordinary node of the outer one.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>

namespace platform {

class Canvas : public Behaviour {
  public:
    // When true the canvas scales with the screen: a screen of ReferenceResolution maps one
    // canvas unit to one pixel. When false, ScaleFactor is used as is.
    bool ScaleWithScreenSize = true;
    glm::vec2 ReferenceResolution{1920.0f, 1080.0f}; // canvas units
    // 0 follows the screen width, 1 the height; between them blends on a log scale.
    float MatchWidthOrHeight = 0.5f;
    float ScaleFactor = 1.0f; // pixels per canvas unit when not scaling with the screen
    int SortingOrder = 0;

    static void Describe(TypeInfo<Canvas>& t);

    // Joins the engine's UI system (making one when there is none), so a scene with a canvas
    // needs no wiring to lay out, route the pointer and run its controls; leaves it when
    // disabled.
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit on a screen of `screen` pixels; always > 0.
    float ScaleFor(const glm::vec2& screen) const;
};

} // namespace platform
