// Frames per second through the GL backend at 1280x720, offscreen on llvmpipe with two raster
// threads: TestRoom with its real HUD (goal: 30 or more), and the RenderTest showcase.

#include "app/GameApp.hpp"
#include "platform/log/Log.hpp"
#include "platform/render/OverlayFonts.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlBackend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/window/Window.hpp"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdlib>
#include <memory>

namespace {

using namespace platform;

// Text and panels roughly as heavy as the game's HUD.
void DrawHudLikeOverlay() {
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImFont* font = OverlayFont(24.0f);
    for (int i = 0; i < 12; ++i) {
        const float y = 20.0f + 50.0f * static_cast<float>(i);
        draw->AddRectFilled({20, y}, {380, y + 40}, IM_COL32(30, 30, 40, 160), 8.0f);
        draw->AddText(font, 24.0f, {32, y + 8}, IM_COL32(255, 255, 255, 255),
                      "Feed the baby before it cries");
    }
    draw->AddCircleFilled({1150, 600}, 90.0f, IM_COL32(255, 255, 255, 60), 48);
}

void RunScene(benchmark::State& state, const char* scene, bool shadows, bool hudLike, bool realHud) {
    // Both must be set before the first GL context is made.
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::RegisterAllTypes();
    LogCapture quiet;
    EngineOptions options;
    options.ContentDir = app::FindContentDir("");
    Engine engine(options);
    RenderSystem& render = engine.System<RenderSystem>();
    render.Settings().Shadows = shadows;
    if (hudLike) render.AddOverlay(DrawHudLikeOverlay);
    if (!engine.Scenes().LoadScene(scene)) {
        state.SkipWithError("the scene does not load");
        return;
    }
    Window window;
    WindowOptions wo;
    wo.Width = 1280;
    wo.Height = 720;
    wo.VSync = false;
    if (!window.Open(wo)) {
        state.SkipWithError(("no GL context: " + window.Error()).c_str());
        return;
    }
    auto gl = std::make_unique<GlBackend>(window);
    if (!gl->Ok()) {
        state.SkipWithError("the GL backend did not start");
        return;
    }
    render.SetBackend(std::move(gl));
    UiSystem& ui = engine.System<UiSystem>();
    if (realHud) {
        ui.SetTextureProvider(GlTextureProvider());
        render.AddOverlay([&ui] { ui.DrawOverlay(); });
    }
    for (auto _ : state) {
        window.PumpEvents(&engine);
        engine.StepFrame(1.0 / 60.0);
        // The offscreen swap need not wait for the picture; finishing it measures whole frames.
        glFinish();
        window.Present();
    }
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ui.SetTextureProvider({});
    render.SetBackend(nullptr);
}

void BM_RenderTestRoom(benchmark::State& state) {
    RunScene(state, "TestRoom", state.range(0) != 0, false, true);
}

void BM_RenderShowcase(benchmark::State& state) {
    RunScene(state, "RenderTest", state.range(0) != 0, state.range(1) != 0, false);
}

} // namespace

BENCHMARK(BM_RenderTestRoom)
    ->ArgNames({"Shadows"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_RenderShowcase)
    ->ArgNames({"Shadows", "Hud"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
