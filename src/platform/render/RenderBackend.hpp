#pragma once
// RenderBackend: what draws a built frame. The OpenGL backend draws for real; the null
// backend draws nothing, and the render system then does no work for it at all.

#include "platform/render/RenderFrame.hpp"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class Texture;

// The draw calls a backend issued for its last frame, by pass.
struct DrawCounts {
    int Shadow = 0;  // the sun's shadow map
    int Scene = 0;   // the camera views, vignette included
    int Overlay = 0; // the overlay (ImGui) frame
    int Total() const { return Shadow + Scene + Overlay; }
};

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
    // Zero for a backend that draws nothing.
    virtual DrawCounts LastDrawCounts() const { return {}; }
    // Waits until everything issued so far is drawn, so that timing a frame includes its
    // rasterisation (a software driver on an offscreen surface may otherwise defer it).
    virtual void Finish() {}
};

} // namespace platform
