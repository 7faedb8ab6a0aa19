// Input costs: what a game-code query through the facade adds over asking the system
// directly (engine lookup plus name lookup), and one frame's event handling and sampling.

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/runtime/Engine.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

using namespace platform;

// Other facilities come before input in a real engine's system list.
template <int N> struct OtherSystem : EngineSystem {
    void OnPhase(FramePhase) override {}
};
template <int... N> void InstallOthers(Engine& engine, std::integer_sequence<int, N...>) {
    (engine.InstallSystem(std::make_unique<OtherSystem<N>>()), ...);
}

struct Setup {
    Engine engine;
    InputSystem* input;
    Setup() {
        InstallOthers(engine, std::make_integer_sequence<int, 8>{});
        input = &engine.System<InputSystem>();
        input->SetVirtualAxis("Horizontal", 0.5f);
        engine.StepFrame(1.0 / 60.0);
    }
};

void BM_Input_SystemGetAxis(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.input->GetAxis("Mouse Y"));
}
BENCHMARK(BM_Input_SystemGetAxis);

void BM_Input_FacadeGetAxis(benchmark::State& state) {
    Setup s;
    for (auto _ : state)
        benchmark::DoNotOptimize(Input::GetAxis("Mouse Y"));
}
BENCHMARK(BM_Input_FacadeGetAxis);

void BM_Input_FrameWithTwentyEvents(benchmark::State& state) {
    Setup s;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 1;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    int listened = 0;
    s.input->AddPointerListener([&](const PointerEvent&) { ++listened; });
    for (auto _ : state) {
        for (int i = 0; i < 18; ++i)
            s.input->HandleEvent(motion);
        key.type = SDL_KEYDOWN;
        s.input->HandleEvent(key);
        key.type = SDL_KEYUP;
        s.input->HandleEvent(key);
        s.input->OnPhase(FramePhase::Input);
    }
    benchmark::DoNotOptimize(listened);
}
BENCHMARK(BM_Input_FrameWithTwentyEvents);

} // namespace
