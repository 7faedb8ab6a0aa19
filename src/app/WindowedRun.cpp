/*
 * Plays the engine in a real window by lending its render, input and UI systems what they need,
 * then repeating pump, step and present until a quit or the frame limit. The time step worked out
 * at the end of one pass feeds the next pass. Measured runs gather times and draw counts in the
 * result, which DescribeFrameStats later turns into one line of text. What was attached to the
 * render and UI systems is detached before returning, because the window and its GL backend live
 * only as long as the call.
 */
#include "app/WindowedRun.hpp"

#include "platform/input/InputSystem.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlBackend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/window/FrameLimiter.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace app {

using namespace platform;

namespace {

// Frames left out of --frame-stats at the start of a run, at most.
constexpr long WarmUpFrames = 30;

} // namespace

std::string DescribeFrameStats(const FrameStats& stats) {
    if (stats.Frames <= 0 || stats.Seconds <= 0.0) return "babycare: no frames measured";
    std::vector<double> sorted = stats.FrameSeconds;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        // Rounds to the nearest rank: with 240 samples the median reads index 120 and p99 reads
        // 237 (0.99 * 239 + 0.5 = 237.11). Needs at least one sample, since size() - 1 wraps on an
        // empty vector.
        const auto i = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[i] * 1000.0;
    };
    const double n = static_cast<double>(stats.Frames);
    char text[320];
    std::snprintf(text, sizeof text,
                  "babycare: %.1f fps over %ld frames (frame ms: mean %.2f, median %.2f, p99 %.2f); draw "
                  "calls per frame: %.1f (shadow %.1f, scene %.1f, overlay %.1f)",
                  n / stats.Seconds, stats.Frames, stats.Seconds * 1000.0 / n, at(0.5), at(0.99),
                  stats.ShadowDraws + stats.SceneDraws + stats.OverlayDraws, stats.ShadowDraws,
                  stats.SceneDraws, stats.OverlayDraws);
    return text;
}

WindowedRunResult RunWindowedFrames(Engine& engine, const WindowedRunOptions& options) {
    constexpr double FixedDt = 1.0 / 60.0; // as headless runs step
    WindowedRunResult result;
    Window window;
    if (!window.Open(options.Window)) return result;
    // Declared after the window, so an early return destroys the backend while its window still
    // exists.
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
    // Asked anew on each pass, so the step and the pacing change over in the very frame a script
    // ends.
    auto fixed = [&] { return options.Recording || scripted(); };
    auto last = Clock::now();
    // The first step has no earlier frame to time, so free play starts with one nominal frame.
    double dt = fixed() ? FixedDt : 1.0 / fps();
    const long frames = options.Frames;
    // Counted from zero, as result.Frames is before its increment: a limit of 240 gives 239. The
    // -1 matches no frame.
    const long shotAt = options.Screenshot.empty() ? -1 : (frames > 0 ? frames - 1 : 0);
    // Short runs give up a quarter at most, so something is left to measure: 240 frames skip 30,
    // 40 skip 10 and 3 skip none.
    const long warmUp = frames > 0 ? std::min(WarmUpFrames, frames / 4) : WarmUpFrames;
    FrameStats& stats = result.Stats;
    DrawCounts drawSums;
    while (!engine.QuitRequested() && (frames < 0 || result.Frames < frames)) {
        window.PumpEvents(&engine);
        // A quit that arrives with the events ends the run without stepping another frame.
        if (engine.QuitRequested()) break;
        if (result.Frames == shotAt) render.RequestScreenshot(options.Screenshot);
        engine.StepFrame(dt);
        window.Present();
        if (options.FrameStats) render.Backend().Finish();
        ++result.Frames;
        if (options.FrameStats) {
            // Unpaced: the next frame starts at once, so a frame's time is what it costs.
            if (result.Frames > warmUp) {
                // The span starts at the end of the previous pass, so it covers events, step,
                // present and the wait for the driver.
                const double seconds = std::chrono::duration<double>(Clock::now() - last).count();
                stats.FrameSeconds.push_back(seconds);
                stats.Seconds += seconds;
                ++stats.Frames;
                const DrawCounts c = render.Backend().LastDrawCounts();
                drawSums.Shadow += c.Shadow;
                drawSums.Scene += c.Scene;
                drawSums.Overlay += c.Overlay;
            }
        } else if (options.Recording) {
            limiter.Wait(60);
        } else if (!scripted()) {
            limiter.Wait(fps());
        }
        const auto now = Clock::now();
        // Read after the limiter, so in free play the time spent waiting counts towards the next
        // step.
        dt = fixed() ? FixedDt : std::chrono::duration<double>(now - last).count();
        last = now;
    }
    if (stats.Frames > 0) {
        const double n = static_cast<double>(stats.Frames);
        stats.ShadowDraws = drawSums.Shadow / n;
        stats.SceneDraws = drawSums.Scene / n;
        stats.OverlayDraws = drawSums.Overlay / n;
    }
    // Catches both a run that stopped before the chosen frame and a request that was made but is
    // still pending.
    if (!options.Screenshot.empty() && (shotAt >= result.Frames || render.ScreenshotPending()))
        LogWarning("WINDOW: the run ended before the screenshot frame; " + options.Screenshot +
                   " not written");
    render.RemoveOverlay(overlay);
    ui.SetTextureProvider({}); // before the GL context goes
    // The backend was built on the local window, so it has to go before the return destroys that
    // window.
    render.SetBackend(nullptr);
    return result;
}

} // namespace app
