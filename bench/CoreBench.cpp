// Engine core: frame dispatch, routines, timed waits, event lists, scene loading, and the
// heap allocations of a steady-state frame.

#include "Ratios.hpp"

#include "platform/reflect/EventList.hpp"
#include "platform/runtime/Routine.hpp"
#include "support/TestWorld.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <random>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Gives otherwise empty work a visible effect, so the loops have something to do.
int g_sink = 0;

// Four types with different small Update bodies, so that neighbouring objects in a loop call
// different functions.
struct TickA : Behaviour {
    int n = 0;
    void Update() override { ++n; }
};
struct TickB : Behaviour {
    float f = 0;
    void Update() override { f += 0.5f; }
};
struct TickC : Behaviour {
    void Update() override { ++g_sink; }
};
struct TickD : Behaviour {
    int n = 0;
    void Update() override { n ^= 1; }
};

// Cycles through the four types, so 10000 objects hold 2500 of each, interleaved. `out` keeps
// creation order and does not own the components; they live in the world `w`, which must outlive
// the list.
void MakeTickers(TestWorld& w, int count, std::vector<Behaviour*>& out) {
    for (int i = 0; i < count; ++i) {
        GameObject& go = w.Create("T");
        switch (i % 4) {
        case 0:
            out.push_back(&go.AddComponent<TickA>());
            break;
        case 1:
            out.push_back(&go.AddComponent<TickB>());
            break;
        case 2:
            out.push_back(&go.AddComponent<TickC>());
            break;
        default:
            out.push_back(&go.AddComponent<TickD>());
            break;
        }
    }
}

void BM_TickDispatch(benchmark::State& state) {
    TestWorld w;
    std::vector<Behaviour*> all;
    MakeTickers(w, static_cast<int>(state.range(0)), all);
    // One untimed frame keeps first-frame work out of the measurement.
    w.Step();
    for (auto _ : state)
        w.Step();
}
BENCHMARK(BM_TickDispatch)->Arg(10000);

// The floor for BM_TickDispatch: the same objects in the same order, called through a plain vector
// without the engine's frame around them.
void BM_RawVirtualLoop(benchmark::State& state) {
    TestWorld w;
    std::vector<Behaviour*> all;
    MakeTickers(w, static_cast<int>(state.range(0)), all);
    for (auto _ : state) {
        for (Behaviour* b : all)
            b->Update();
        // Makes the compiler assume memory is read here, so the stores made by the updates cannot
        // be dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RawVirtualLoop)->Arg(10000);
BENCH_RATIO("BM_TickDispatch/10000", "BM_RawVirtualLoop/10000", 1.3);

// Both routines loop forever, so the number of live routines stays constant while a benchmark
// runs.
struct RoutineHost : Behaviour {
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++g_sink;
        }
    }
    // `first` offsets the start, which lets callers spread many routines over a period instead of
    // waking them all in one frame.
    Routine Every(float period, float first) {
        co_await WaitSeconds(first);
        for (;;) {
            ++g_sink;
            co_await WaitSeconds(period);
        }
    }
};

// The size of the frame of a routine made by `make`, as the allocator saw it.
template <class F> std::size_t FrameBytesOf(F make) {
    // The routine's frame has to be the last thing `make` allocates with scalar new, since a later
    // allocation would overwrite the recorded size. The routine is kept alive until the size is
    // read.
    auto routine = make();
    return bench::LastAllocationSize();
}

void BM_RoutineResume(benchmark::State& state) {
    TestWorld w;
    auto& host = w.Create("H").AddComponent<RoutineHost>();
    for (int i = 0; i < state.range(0); ++i)
        host.StartRoutine(host.EveryFrame());
    w.Step();
    for (auto _ : state)
        w.Step();
    // Measured after the timed loop, so the extra routine made here does not count in the times.
    state.counters["frame_bytes"] = static_cast<double>(FrameBytesOf([&] { return host.EveryFrame(); }));
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Arg(100);

// Frames of bare coroutines are as big as the frames of the routines they stand for, so
// the comparison is of the schedulers, not of how many frames fit in the cache.
std::size_t g_bareFrameBytes = 0;

// A coroutine with no scheduler. The handle is a plain value with no owner: whoever calls BareLoop
// must destroy it, or the frame leaks.
struct Bare {
    struct promise_type {
        Bare get_return_object() { return Bare{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // Creating the coroutine runs none of its body. The first resume only reaches the first
        // co_await; g_sink goes up from the second resume on.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
        // Pads the frame to g_bareFrameBytes, which must therefore be set before the coroutine is
        // created. The maximum keeps the frame from being smaller than the compiler asks: with n =
        // 40 and 200 set it allocates 200, with 0 set it allocates 40.
        static void* operator new(std::size_t n) { return ::operator new(std::max(n, g_bareFrameBytes)); }
        static void operator delete(void* p) { ::operator delete(p); }
    };
    std::coroutine_handle<promise_type> h;
};

Bare BareLoop() {
    for (;;) {
        co_await std::suspend_always{};
        ++g_sink;
    }
}

void BM_RawCoroutineResume(benchmark::State& state) {
    {
        // Scoped so that this world, needed just to learn the frame size, is gone before the
        // coroutines are made and timed.
        TestWorld w;
        auto& host = w.Create("H").AddComponent<RoutineHost>();
        g_bareFrameBytes = FrameBytesOf([&] { return host.EveryFrame(); });
    }
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < state.range(0); ++i)
        handles.push_back(BareLoop().h);
    for (auto _ : state) {
        for (auto h : handles)
            h.resume();
        benchmark::ClobberMemory();
    }
    // BareLoop never returns, so its frames are freed by destroying them while suspended.
    for (auto h : handles)
        h.destroy();
    state.counters["frame_bytes"] = static_cast<double>(g_bareFrameBytes);
    // Back to zero, so padding does not carry over to bare coroutines made by a later benchmark.
    g_bareFrameBytes = 0;
}
BENCHMARK(BM_RawCoroutineResume)->Arg(10000)->Arg(100);
BENCH_RATIO("BM_RoutineResume/10000", "BM_RawCoroutineResume/10000", 1.5);
// The run with 100 routines exists for this: the difference between both sizes leaves the cost per
// routine without the fixed cost of a frame.
BENCH_SLOPE("BM_RoutineResume/10000", "BM_RoutineResume/100", 10000, 100);
BENCH_SLOPE("BM_RawCoroutineResume/10000", "BM_RawCoroutineResume/100", 10000, 100);

// About 1% of the waits fall due in each 1/60 s frame.
constexpr float Period = 100.0f / 60.0f;

// Phases are drawn evenly over one Period, which is 100 frames, so about 100 of 10000 routines
// wake in a frame. The fixed seed gives BM_CoroutineTimerHeap the same phases.
void BM_WaitSecondsTick(benchmark::State& state) {
    TestWorld w;
    auto& host = w.Create("H").AddComponent<RoutineHost>();
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> phase(0.0f, Period);
    for (int i = 0; i < state.range(0); ++i)
        host.StartRoutine(host.Every(Period, phase(rng)));
    // 200 frames are two periods, so every routine is past its first wait and in its steady loop
    // before timing starts.
    w.RunFrames(200);
    for (auto _ : state)
        w.Step();
}
BENCHMARK(BM_WaitSecondsTick)->Arg(10000);

// The floor of timed waits: a binary heap of {wake time, sequence, coroutine handle} that
// resumes bare coroutines (frames as big as ours) when they fall due; the sequence keeps
// equal wake times in the order they were entered.
struct TimedWake {
    double When;
    std::uint64_t Sequence;
    std::coroutine_handle<> Handle;
};
// The standard heap functions keep the greatest element in front, so ordering by "wakes later"
// puts the earliest wake there. At equal times the higher sequence ranks later: 3 comes out before
// 5.
struct WakesLater {
    bool operator()(const TimedWake& a, const TimedWake& b) const {
        return a.When != b.When ? a.When > b.When : a.Sequence > b.Sequence;
    }
};

void BM_CoroutineTimerHeap(benchmark::State& state) {
    {
        TestWorld w;
        auto& host = w.Create("H").AddComponent<RoutineHost>();
        // The frame of Every is the one to match here, not that of EveryFrame, because
        // BM_WaitSecondsTick runs Every.
        g_bareFrameBytes = FrameBytesOf([&] { return host.Every(Period, 0.0f); });
    }
    std::vector<TimedWake> heap;
    std::vector<std::coroutine_handle<>> frames;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> phase(0.0f, Period);
    std::uint64_t sequence = 0;
    for (int i = 0; i < state.range(0); ++i) {
        frames.push_back(BareLoop().h);
        heap.push_back({phase(rng), sequence++, frames.back()});
        std::push_heap(heap.begin(), heap.end(), WakesLater{});
    }
    double now = 0;
    auto frame = [&] {
        now += 1.0 / 60.0;
        while (!heap.empty() && heap.front().When <= now) {
            // Moves the earliest entry to the back of the vector, where it is changed in place and
            // pushed again. The vector never changes size, so `due` stays valid and the loop
            // allocates nothing.
            std::pop_heap(heap.begin(), heap.end(), WakesLater{});
            TimedWake& due = heap.back();
            due.Handle.resume();
            // Counted from the current frame, not from the old wake time. The new time is always
            // after `now`, so no entry is resumed twice in a frame and the loop ends.
            due.When = now + Period;
            due.Sequence = sequence++;
            std::push_heap(heap.begin(), heap.end(), WakesLater{});
        }
    };
    // The same 200 warm-up frames as in BM_WaitSecondsTick, so both are timed at the same stage.
    for (int i = 0; i < 200; ++i)
        frame();
    for (auto _ : state)
        frame();
    for (auto h : frames)
        h.destroy();
    g_bareFrameBytes = 0;
}
BENCHMARK(BM_CoroutineTimerHeap)->Arg(10000);
BENCH_RATIO("BM_WaitSecondsTick/10000", "BM_CoroutineTimerHeap/10000", 1.0);

struct Bumper : Behaviour {
    int count = 0;
    void Bump() { ++count; }
    // The scene text refers to the operation by this string, so it has to match the one in
    // EventScene.
    static void Describe(TypeInfo<Bumper>& t) { t.Operation<&Bumper::Bump>("Bump"); }
};
struct Caller : Behaviour {
    EventList Calls;
    static void Describe(TypeInfo<Caller>& t) { t.Field("Calls", &Caller::Calls); }
};

// Builds ten Bumpers, B0 to B9, and one Caller whose list goes round them: call 23 targets B3, and
// 1000 calls give each Bumper 100. The objects can all end in a comma because the Caller follows
// them.
std::string EventScene(int calls) {
    std::string list;
    for (int i = 0; i < calls; ++i)
        list += std::string(i ? "," : "") + R"({"target": "B)" + std::to_string(i % 10) +
                R"(", "component": "Bench::Bumper", "operation": "Bump"})";
    std::string objects;
    for (int i = 0; i < 10; ++i)
        objects += R"({"name": "B)" + std::to_string(i) + R"(", "components": [{"type": "Bench::Bumper"}]},)";
    return R"({"objects": [)" + objects +
           R"({"name": "Caller", "components": [{"type": "Bench::Caller", "Calls": [)" + list + "]}]}]}";
}

void BM_EventListInvoke(benchmark::State& state) {
    // Both types must be registered under the names used in the scene before it is loaded.
    TypeRegistry::Global().Register<Bumper, Behaviour>("Bench::Bumper");
    TypeRegistry::Global().Register<Caller, Behaviour>("Bench::Caller");
    TestWorld w;
    w.WriteScene("Events", EventScene(static_cast<int>(state.range(0))));
    if (!w.Scenes().LoadScene("Events")) {
        state.SkipWithError("scene did not load");
        return;
    }
    const EventList& list = w.World().Find("Caller")->GetComponent<Caller>()->Calls;
    for (auto _ : state) {
        list.Invoke();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EventListInvoke)->Arg(1000);

// The baseline for BM_EventListInvoke: as many calls to ten Bumpers in the same rotating order,
// with the targets bound directly instead of through a scene.
void BM_StdFunctionLoop(benchmark::State& state) {
    TestWorld w;
    std::vector<Bumper*> targets;
    for (int i = 0; i < 10; ++i)
        targets.push_back(&w.Create("B").AddComponent<Bumper>());
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < state.range(0); ++i)
        calls.push_back([t = targets[static_cast<std::size_t>(i % 10)]] { t->Bump(); });
    for (auto _ : state) {
        for (auto& c : calls)
            c();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1000);
BENCH_RATIO("BM_EventListInvoke/1000", "BM_StdFunctionLoop/1000", 1.5);

// Has a number, a string and a reference to another object, so loading covers three kinds of
// field.
struct Mover : Behaviour {
    float Speed = 1.0f;
    std::string Label;
    Ref<Transform> Target;
    void Update() override {
        transform().SetLocalPosition(transform().LocalPosition() + glm::vec3(0, 0, Speed * 0.001f));
    }
    static void Describe(TypeInfo<Mover>& t) {
        t.Field("Speed", &Mover::Speed);
        t.Field("Label", &Mover::Label);
        t.Field("Target", &Mover::Target);
    }
};

// `objects` counts parents and children together, hence the step of 2: 1000 gives 500 parents,
// Obj0 to Obj998, with one Child each. Each parent's Target is the path to its own child, such as
// "Obj4/Child".
std::string BigScene(int objects) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < objects; i += 2) {
        const std::string n = std::to_string(i);
        s +=
            std::string(i ? "," : "") + R"({"name": "Obj)" + n + R"(", "tag": "Prop", "position": [)" + n +
            R"(, 0, 1], "rotation": [0, 45, 0], "components": [{"type": "Bench::Mover", "Speed": 2.5, "Label": "m)" +
            n + R"(", "Target": "Obj)" + n +
            R"(/Child"}], "children": [{"name": "Child", "position": [0, 1, 0]}]})";
    }
    return s + "]}";
}

void BM_SceneLoad(benchmark::State& state) {
    TypeRegistry::Global().Register<Mover, Behaviour>("Bench::Mover");
    testing_support::TempDir content;
    content.Write("scenes/Big.json", BigScene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A fresh engine each time, so the file is read and parsed again.
        TestWorld w(content.Path().string());
        if (!w.Scenes().LoadScene("Big")) state.SkipWithError("scene did not load");
        w.Step();
        state.PauseTiming();
        // Tearing down the loaded world is kept out of the time. The explicit destructor call ends
        // the object's life early, so a new, empty world is built in its place for the destructor
        // at the end of the scope to act on.
        w.~TestWorld();
        new (&w) TestWorld(content.Path().string());
        state.ResumeTiming();
    }
    state.SetLabel("goal: under 50 ms");
}
BENCHMARK(BM_SceneLoad)->Arg(1000)->Unit(benchmark::kMillisecond);

// A steady frame of the engine alone, with behaviours, per-frame and timed routines and an
// event list: the allocations it makes should be zero (the House frame is measured too).
struct Busy : Behaviour {
    EventList OnTick;
    void Update() override { OnTick.Invoke(); }
};

// Runs 1000 behaviours, 500 per-frame routines, 500 timed ones and one event list together. The
// first waits are staggered by 0.01 s, from 0 to 4.99 s, so the timed wakes do not fall in one
// frame.
void BM_EngineFrameAllocations(benchmark::State& state) {
    TestWorld w;
    std::vector<Behaviour*> all;
    MakeTickers(w, 1000, all);
    auto& host = w.Create("H").AddComponent<RoutineHost>();
    for (int i = 0; i < 500; ++i)
        host.StartRoutine(host.EveryFrame());
    for (int i = 0; i < 500; ++i)
        host.StartRoutine(host.Every(0.5f, 0.01f * static_cast<float>(i)));
    auto& busy = w.Create("Busy").AddComponent<Busy>();
    busy.OnTick.AddListener([] { ++g_sink; });
    // Lets containers grow before counting begins, so that start-up allocations are not charged to
    // the steady frames.
    w.RunFrames(120);
    long long frames = 0;
    // Read after all setup and directly before the loop, so the difference covers the timed
    // frames.
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        w.Step();
        ++frames;
    }
    const long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_EngineFrameAllocations);

} // namespace
