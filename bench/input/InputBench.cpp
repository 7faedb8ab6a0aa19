// Input costs: what a game-code query through the facade adds over asking the system
// directly (engine lookup plus name lookup), one frame's event handling and sampling, and
// one scripted frame, whose cost must not grow with the length of the script.

#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/runtime/Engine.hpp"

#include "../Ratios.hpp"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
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

// A script of `lines` lines, one a frame, as a long recording is: keys, axes and a finger
// dragging, with a line that holds the whole way through.
ScriptedInput LongScript(long lines) {
    std::string text = "0-" + std::to_string(lines - 1) + " axis Vertical 1\n";
    for (long i = 1; i < lines; ++i) {
        const std::string frame = std::to_string(i) + " ";
        switch (i % 4) {
        case 0:
            text += frame + "key Space\n";
            break;
        case 1:
            text += frame + "axis \"Mouse X\" 0.25\n";
            break;
        default:
            text += frame + "pointer 1 0." + std::to_string(10 + i % 80) + " 0.5\n";
            break;
        }
    }
    ScriptedInput script;
    std::string error;
    if (!ScriptedInput::Parse(text, "bench", script, error)) std::abort();
    return script;
}

// One Input phase playing a script; frames run through it and start again at its end.
void BM_Input_ScriptedFrame(benchmark::State& state) {
    Setup s;
    const long lines = state.range(0);
    const ScriptedInput script = LongScript(lines);
    int listened = 0;
    s.input->AddPointerListener([&](const PointerEvent&) { ++listened; });
    s.input->AttachScript(script);
    for (auto _ : state) {
        if (s.input->ScriptFrame() + 1 >= lines) s.input->AttachScript(script);
        s.input->OnPhase(FramePhase::Input);
    }
    benchmark::DoNotOptimize(listened);
}
BENCHMARK(BM_Input_ScriptedFrame)->Arg(10)->Arg(200000);
// Each frame reads only the lines that hold on it, so 200,000 lines cost a frame what 10 do
// (the margin is for the long script living in memory the cache does not hold).
BENCH_RATIO("BM_Input_ScriptedFrame/200000", "BM_Input_ScriptedFrame/10", 2.0);

} // namespace
