#pragma once
// SpriteRenderer: a textured rectangle in the scene, centred on its transform. Flat sprites
// lie in the transform's XY plane (seen from either side); billboards turn to face the
// camera. Always alpha-blended, unlit; the colour multiplies the picture and the material.

#include "platform/render/Renderer.hpp"
#include "platform/render/Texture.hpp"

namespace platform {

class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Texture> Sprite; // none: a plain rectangle of Color
    glm::vec4 Color{1.0f};
    glm::vec2 Size{1.0f}; // metres, before the transform's scale
    bool Billboard = false;
    bool FlipX = false;
    bool FlipY = false;
    int SortingOrder = 0; // among blended things, lower orders draw first
    // Fraction of the screen's height the sprite may cover at most (0: no limit); closer up
    // it shrinks about its centre, so that a camera passing by never looks through it.
    float MaxScreenHeight = 0.0f;

    static void Describe(TypeInfo<SpriteRenderer>& t);
    void Submit(ViewBuilder& builder) const override;
};

} // namespace platform
