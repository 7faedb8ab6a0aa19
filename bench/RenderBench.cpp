// Frames per second through the GL backend at 1280x720, offscreen on llvmpipe with two raster
// threads: TestRoom and the House from the mother's view, each with its real HUD (goal: 30 or
// more), and the RenderTest showcase.

#include "Ratios.hpp"
#include "app/GameApp.hpp"

#include "platform/log/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/OverlayFonts.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/gl/GlBackend.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/SpriteCache.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/window/Window.hpp"
#include "support/TestWorld.hpp"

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

struct SceneRun {
    const char* Scene;
    bool Shadows = true;
    bool HudLike = false; // a stand-in overlay of panels and text
    bool RealHud = false; // the scene's own canvases
    int Level = -1;       // "Activity" before the scene loads; -1 leaves it
    int WarmUpFrames = 0; // stepped before measuring (levels fade in)
};

void RunScene(benchmark::State& state, const SceneRun& run) {
    // Both must be set before the first GL context is made.
    setenv("LP_NUM_THREADS", "2", 1);
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    app::RegisterAllTypes();
    // A test world for its temporary data folder: the chosen level never reaches the player's.
    testing_support::TestWorld world(app::FindContentDir(""));
    Engine& engine = world.Engine();
    RenderSystem& render = engine.System<RenderSystem>();
    render.Settings().Shadows = run.Shadows;
    if (run.HudLike) render.AddOverlay(DrawHudLikeOverlay);
    if (run.Level >= 0) Prefs::Global().SetInt("Activity", run.Level);
    if (!engine.Scenes().LoadScene(run.Scene)) {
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
    if (run.RealHud) {
        ui.SetTextureProvider(GlTextureProvider());
        render.AddOverlay([&ui] { ui.DrawOverlay(); });
    }
    auto frame = [&] {
        window.PumpEvents(&engine);
        engine.StepFrame(1.0 / 60.0);
        // The offscreen swap need not wait for the picture; finishing it measures whole frames
        // (and keeps the warm-up's frames from queueing up for the first measured one).
        glFinish();
        window.Present();
    };
    for (int i = 0; i < run.WarmUpFrames; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.counters["FPS"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ui.SetTextureProvider({});
    render.SetBackend(nullptr);
}

void BM_RenderTestRoom(benchmark::State& state) {
    RunScene(state, {.Scene = "TestRoom", .Shadows = state.range(0) != 0, .RealHud = true});
}

// Level 2 (no intro cutscene) once it has faded in: the mother in the kitchen, her HUD on top.
void BM_RenderHouse(benchmark::State& state) {
    RunScene(state, {.Scene = "Gameplay",
                     .Shadows = state.range(0) != 0,
                     .RealHud = true,
                     .Level = 1,
                     .WarmUpFrames = 120});
}

void BM_RenderShowcase(benchmark::State& state) {
    RunScene(state, {.Scene = "RenderTest", .Shadows = state.range(0) != 0, .HudLike = state.range(1) != 0});
}

} // namespace

BENCHMARK(BM_RenderTestRoom)
    ->ArgNames({"Shadows"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCHMARK(BM_RenderHouse)
    ->ArgNames({"Shadows"})
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
BENCH_AT_LEAST("BM_RenderTestRoom/Shadows:1", "FPS", 30.0);
BENCH_AT_LEAST("BM_RenderHouse/Shadows:1", "FPS", 30.0);
BENCHMARK(BM_RenderShowcase)
    ->ArgNames({"Shadows", "Hud"})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
