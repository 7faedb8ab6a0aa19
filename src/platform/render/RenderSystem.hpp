#pragma once
// RenderSystem: the render phase of the frame. It gathers what every camera sees (cameras
// in ascending Depth; opaque front to back, blended back to front), the sun, the ambient
// light and the post-processing grade, hands the frame to its backend, then runs the
// overlay hooks (the UI draws its ImGui draw lists there) and takes a requested screenshot
// from the finished picture before the window presents it.
//
// Shadow casters that stand still are drawn merged (StaticBatches); the rest one by one.
//
// With the null backend (headless) the render phase does nothing at all. Particle
// simulation is not rendering: it runs in the particle systems' LateUpdate either way.

#include "platform/render/RenderBackend.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/StaticBatches.hpp"
#include "platform/runtime/Engine.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Camera;
class Light;
class PostProcessVolume;
class Renderer;
class Texture;

class RenderSystem : public EngineSystem {
  public:
    // A null `backend` means the null backend.
    explicit RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;

    static constexpr int Order = SystemOrder::Render;

    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() const { return *backend; }
    RenderSettings& Settings() { return settings; }

    // Called every drawn frame after the scene, inside the overlay (ImGui) frame, in the order
    // added. Returns an id for RemoveOverlay.
    int AddOverlay(std::function<void()> draw);
    void RemoveOverlay(int id);

    // Writes the next drawn frame to a PNG file (logged either way).
    void RequestScreenshot(std::string path);
    bool ScreenshotPending() const { return !screenshotPath.empty(); }

    // An ImTextureID for drawing `texture` in an overlay; null when nothing draws. Texture rows
    // run bottom to top, so draw with uv0 (0, 1) and uv1 (1, 0) to show the picture upright.
    void* OverlayTexture(const std::shared_ptr<Texture>& texture);

    // Gathers the world into `frame` as the render phase does.
    void BuildFrame(FrameData& frame);
    const FrameData& LastFrame() const { return frame; }
    std::uint64_t FramesDrawn() const { return framesDrawn; }
    // The merged static shadow casters (filled only while shadows are drawn).
    const StaticBatches& StaticCasters() const { return staticCasters; }

    void OnPhase(FramePhase phase) override;

  private:
    void BuildShadowPass(FrameData& out, const CameraView& view, const Light& sun);
    void TakeScreenshot();

    Engine& engine;
    std::unique_ptr<RenderBackend> backend;
    RenderSettings settings;
    FrameData frame;
    std::vector<std::pair<int, std::function<void()>>> overlays;
    int nextOverlayId = 1;
    std::string screenshotPath;
    std::uint64_t framesDrawn = 0;
    // Gathered each drawn frame; kept to reuse their storage.
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<PostProcessVolume*> volumes;
    StaticBatches staticCasters;
    std::vector<char> mergedCasters; // by index into `renderers`
};

} // namespace platform
