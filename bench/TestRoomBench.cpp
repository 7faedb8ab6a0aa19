// One headless frame of TestRoom with the mother walking and looking around: input, the
// locomotion and its ground probe rays, physics, animation and the camera rig.

#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

void BM_TestRoomFrame(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    if (!w.Scenes().LoadScene("TestRoom")) {
        state.SkipWithError("TestRoom does not load");
        return;
    }
    // Round and round near the start: forward with a steady turn, for as long as it takes.
    ScriptedInput walk;
    walk.Axis(0, 100000000, AxisId::Vertical, 1.0f).Axis(0, 100000000, AxisId::MouseX, 0.3f);
    w.Engine().System<InputSystem>().AttachScript(walk);
    w.RunFrames(60);
    for (auto _ : state)
        w.Step();
    state.SetLabel("us per frame");
}
BENCHMARK(BM_TestRoomFrame)->Unit(benchmark::kMicrosecond);

} // namespace
