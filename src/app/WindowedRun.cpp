#include "app/WindowedRun.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlBackend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/window/FrameLimiter.hpp"

#include <chrono>

namespace app {

using namespace platform;

WindowedRunResult RunWindowedFrames(Engine& engine, const WindowedRunOptions& options) {
    constexpr double FixedDt = 1.0 / 60.0; // as headless runs step
    WindowedRunResult result;
    Window window;
    if (!window.Open(options.Window)) return result;
    auto gl = std::make_unique<GlBackend>(window);
    if (!gl->Ok()) {
        LogWarning("WINDOW: the OpenGL backend did not start");
        return result;
    }
    result.Opened = true;
    RenderSystem& render = engine.System<RenderSystem>();
    render.SetBackend(std::move(gl));
    // Keyboard, mouse and fingers reach the named input; the HUD draws over the scene.
    InputSystem& input = engine.System<InputSystem>();
    window.AddEventListener([&input](const SDL_Event& e) { input.HandleEvent(e); });
    UiSystem& ui = engine.System<UiSystem>();
    ui.SetTextureProvider(GlTextureProvider());
    const int overlay = render.AddOverlay([&ui] { ui.DrawOverlay(); });

    using Clock = std::chrono::steady_clock;
    FrameLimiter limiter;
    auto fps = [&] { return engine.TargetFrameRate() > 0 ? engine.TargetFrameRate() : 60; };
    auto scripted = [&] { return input.ScriptAttached() && !input.ScriptFinished(); };
    auto fixed = [&] { return options.Recording || scripted(); };
    auto last = Clock::now();
    double dt = fixed() ? FixedDt : 1.0 / fps();
    const long frames = options.Frames;
    const long shotAt = options.Screenshot.empty() ? -1 : (frames > 0 ? frames - 1 : 0);
    while (!engine.QuitRequested() && (frames < 0 || result.Frames < frames)) {
        window.PumpEvents(&engine);
        if (engine.QuitRequested()) break;
        if (result.Frames == shotAt) render.RequestScreenshot(options.Screenshot);
        engine.StepFrame(dt);
        window.Present();
        ++result.Frames;
        if (options.Recording)
            limiter.Wait(60);
        else if (!scripted())
            limiter.Wait(fps());
        const auto now = Clock::now();
        dt = fixed() ? FixedDt : std::chrono::duration<double>(now - last).count();
        last = now;
    }
    if (!options.Screenshot.empty() && (shotAt >= result.Frames || render.ScreenshotPending()))
        LogWarning("WINDOW: the run ended before the screenshot frame; " + options.Screenshot +
                   " not written");
    render.RemoveOverlay(overlay);
    ui.SetTextureProvider({}); // before the GL context goes
    render.SetBackend(nullptr);
    return result;
}

} // namespace app
