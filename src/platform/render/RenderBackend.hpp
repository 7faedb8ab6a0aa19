#pragma once
// RenderBackend: what draws a built frame. The OpenGL backend draws for real; the null
// backend draws nothing, and the render system then does no work for it at all.

#include "platform/render/RenderFrame.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Texture;

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // False: the render system skips gathering and drawing frames for this backend.
    virtual bool Draws() const = 0;
    virtual void DrawFrame(const FrameData& frame) = 0;
    // Runs `draw` inside an overlay frame (ImGui) over the scene just drawn.
    virtual void DrawOverlay(const std::function<void()>& draw) = 0;
    // The pixels drawn so far this frame, RGBA, bottom row first. False when there are none.
    virtual bool ReadPixels(int& width, int& height, std::vector<std::uint8_t>& rgba) = 0;
    // A handle the overlay can draw `texture` with (an ImTextureID); null when nothing draws.
    virtual void* OverlayTexture(Texture& texture) = 0;
};

} // namespace platform
