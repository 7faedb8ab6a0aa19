#pragma once
// NullBackend: the headless backend. It draws nothing, and says so, so that headless runs
// pay nothing for rendering.

#include "platform/render/RenderBackend.hpp"

namespace platform {

class NullBackend final : public RenderBackend {
  public:
    const char* Name() const override { return "null"; }
    bool Draws() const override { return false; }
    void DrawFrame(const FrameData&) override {}
    void DrawOverlay(const std::function<void()>&) override {}
    bool ReadPixels(int&, int&, std::vector<std::uint8_t>&) override { return false; }
    void* OverlayTexture(Texture&) override { return nullptr; }
};

} // namespace platform
