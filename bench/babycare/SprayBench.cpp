// One fixed step of level 7's spraying mini-game while the player sprays, in the real House
// beside the play scene: the aim held on Grandpa, so every step is a hit (two line tests,
// both gauges, the splash, the camera shake and the sound gate), the costliest step there is.

#include "../HeadlessFrames.hpp"
#include "../Ratios.hpp"

#include "babycare/GunMechanics.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/prefs/Prefs.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Level7 = 6; // "Activity" counts levels from 0

platform::Transform* LevelPart(testing_support::TestWorld& w, const std::string& path) {
    platform::GameObject* level = w.World().Find("Activities/Level7");
    return level ? level->transform().Find(path) : nullptr;
}

void BM_SprayStep(benchmark::State& state) {
    testing_support::TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    bench::SetUpAsTheGame(w);
    platform::Prefs::Global().SetInt("Activity", Level7);
    if (!w.Scenes().LoadScene("Gameplay") ||
        !w.RunUntil([&] { return LevelPart(w, "Spray") != nullptr; }, 10.0)) {
        state.SkipWithError("level 7 does not start");
        return;
    }
    platform::Transform* spray = LevelPart(w, "Spray");
    platform::Transform* onTarget = LevelPart(w, "AimPoints/Aim1");
    spray->gameObject().SetActive(true);
    w.Engine().System<platform::InputSystem>().SetVirtualButton("Pee", true);
    w.Step();
    auto* gun = spray->gameObject().GetComponent<GunMechanics>();
    // Held still on Grandpa: no glide, no new choice.
    gun->StopAllRoutines();
    gun->hasArrived = true;
    spray->SetPosition(onTarget->Position());
    platform::Time& time = w.Time();
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long hits = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        gun->FixedUpdate();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        hits += gun->Hit ? 1 : 0;
        // A game that never ends, on a clock that moves a step at a time as in play, so the
        // camera's shakes and the sound gate run out as they would.
        gun->TotalAmount = 100.0f;
        gun->currentDamageStatus = 0.0f;
        time.BeginFrame(platform::Time::DefaultFixedDeltaTime);
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(micros.size());
    if (hits != static_cast<long>(micros.size())) state.SkipWithError("a measured step missed Grandpa");
    state.SetLabel("goal: median at most 20 us");
}
BENCHMARK(BM_SprayStep)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCH_AT_MOST("BM_SprayStep", "median_us", 20.0);

} // namespace
