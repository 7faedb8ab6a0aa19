// UI costs per frame and per pointer event, against walking the same objects. The layout is
// rebuilt only when the widget trees change; the move benchmark is what a finger dragging
// at a high event rate costs.

#include "platform/runtime/Engine.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Joystick.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// Canvases of panels of images, `widgets` objects in all, with a joystick in the first.
// A headless engine with objects made in code.
struct Bench {
    Engine engine;
    GameObject& Create(const std::string& name, Transform* parent = nullptr) {
        return engine.GetWorld().CreateObject(name, parent);
    }
    platform::World& Objects() { return engine.GetWorld(); }
    void Step() { engine.StepFrame(1.0 / 60.0); }
};

struct Hud {
    Bench w;
    UiSystem& ui = w.engine.System<UiSystem>();
    explicit Hud(int widgets) {
        for (int c = 0; c < 4; ++c) {
            GameObject& canvas = w.Create("Canvas" + std::to_string(c));
            canvas.AddComponent<Canvas>().SortingOrder = c;
            GameObject* panel = nullptr;
            for (int i = 0; i < widgets / 4; ++i) {
                if (i % 8 == 0) {
                    panel = &w.Create("Panel", &canvas.transform());
                    auto& r = panel->AddComponent<UiRect>();
                    r.AnchorMin = {0, 0};
                    r.AnchorMax = {1, 1};
                }
                GameObject& go = w.Create("W", &panel->transform());
                auto& r = go.AddComponent<UiRect>();
                r.AnchoredPosition = {static_cast<float>(i * 37 % 900), static_cast<float>(i * 53 % 500)};
                go.AddComponent<Image>();
            }
        }
        GameObject& stick = w.Create("Stick", &w.Objects().Find("Canvas3")->transform());
        stick.AddComponent<UiRect>().SizeDelta = {300, 300};
        stick.AddComponent<Joystick>();
    }
};

void BM_WalkObjects(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        hud.w.Objects().Walk(false, [&](GameObject& go) {
            n += go.GetComponent<Canvas>() != nullptr;
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_WalkObjects)->Arg(64)->Arg(256);

// A steady HUD: the layout is checked against the tree and reused.
void BM_UiLayoutSteady(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    const auto builds = hud.ui.LayoutBuilds();
    for (auto _ : state)
        benchmark::DoNotOptimize(hud.ui.Layout().Nodes().size());
    state.counters["builds"] = static_cast<double>(hud.ui.LayoutBuilds() - builds);
}
BENCHMARK(BM_UiLayoutSteady)->Arg(64)->Arg(256);

// A HUD with one widget moving every frame: the whole layout is built again.
void BM_UiLayoutBuild(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    UiRect& moving = *hud.w.Objects().Find("Stick")->GetComponent<UiRect>();
    float x = 0;
    for (auto _ : state) {
        moving.AnchoredPosition.x = x = x > 100 ? 0 : x + 1;
        benchmark::DoNotOptimize(hud.ui.Layout().Nodes().size());
    }
}
BENCHMARK(BM_UiLayoutBuild)->Arg(64)->Arg(256);

void BM_UiDragJoystick(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    hud.ui.HandlePointer(PointerInput::Down(0, {640, 360}));
    if (!hud.ui.PointerHolder(0)) state.SkipWithError("the stick did not take the pointer");
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 1;
        hud.ui.HandlePointer(PointerInput::Move(0, {640 + x, 360}));
    }
}
BENCHMARK(BM_UiDragJoystick)->Arg(64)->Arg(256);

void BM_TweenFrame(benchmark::State& state) {
    Bench w;
    for (int i = 0; i < state.range(0); ++i) {
        auto& t = w.Create("T").AddComponent<Tween>();
        TweenPreset p;
        p.Id = "move";
        p.Loops = -1;
        p.To = {1, 2, 3};
        t.Presets.push_back(p);
    }
    w.Step();
    TweenSystem& tweens = w.engine.System<TweenSystem>();
    for (auto _ : state)
        tweens.OnPhase(FramePhase::PreUpdate);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(256);

} // namespace
