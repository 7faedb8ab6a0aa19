#include "platform/runtime/Engine.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<std::string>* g_calls = nullptr;

// A system that records the phases it sees; `Spawn` makes it create another system the
// first time it runs, as a facility may ask for one it depends on.
template <int OrderValue> struct Recorder : EngineSystem {
    static constexpr int Order = OrderValue;
    explicit Recorder(Engine& e) : engine(e) {}
    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::PreUpdate) return;
        g_calls->push_back(std::to_string(Order));
        if (auto spawn = Spawn) {
            Spawn = nullptr;
            spawn(engine);
        }
    }
    Engine& engine;
    static inline void (*Spawn)(Engine&) = nullptr;
};

struct Unordered : EngineSystem {
    void OnPhase(FramePhase phase) override {
        if (phase == FramePhase::PreUpdate) g_calls->push_back("unstated");
    }
};

struct EngineSystems : testing::Test {
    std::vector<std::string> calls;
    EngineSystems() { g_calls = &calls; }
    ~EngineSystems() override { g_calls = nullptr; }
};

} // namespace

TEST_F(EngineSystems, RunInTheirStatedOrderWhateverOrderTheyWereCreatedIn) {
    Engine engine;
    engine.System<Unordered>();
    engine.System<Recorder<300>>();
    engine.System<Recorder<100>>();
    engine.System<Recorder<200>>();
    engine.StepFrame(1.0 / 60.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"100", "200", "300", "unstated"}));
}

TEST_F(EngineSystems, LookupReturnsTheOneSystemAndFindCreatesNothing) {
    Engine engine;
    EXPECT_EQ(engine.FindSystem<Recorder<100>>(), nullptr);
    Recorder<100>& made = engine.System<Recorder<100>>();
    EXPECT_EQ(&engine.System<Recorder<100>>(), &made);
    EXPECT_EQ(engine.FindSystem<Recorder<100>>(), &made);
    EXPECT_EQ(engine.FindSystem<Recorder<200>>(), nullptr);

    Engine other; // each engine has its own systems
    EXPECT_EQ(other.FindSystem<Recorder<100>>(), nullptr);
    EXPECT_NE(&other.System<Recorder<100>>(), &made);
}

TEST_F(EngineSystems, ASystemCreatedDuringAPhaseNeitherRepeatsNorSkipsTheOthers) {
    struct Case {
        const char* name;
        void (*spawn)(Engine&);
        std::vector<std::string> firstFrame;
    };
    const Case cases[] = {
        // Lands before the running one: it first runs next frame; nothing runs twice.
        {"earlier", [](Engine& e) { e.System<Recorder<100>>(); }, {"200", "300"}},
        // Lands after the running one: it runs in this very phase.
        {"later", [](Engine& e) { e.System<Recorder<250>>(); }, {"200", "250", "300"}},
    };
    for (const Case& c : cases) {
        calls.clear();
        Engine engine;
        engine.System<Recorder<200>>();
        engine.System<Recorder<300>>();
        Recorder<200>::Spawn = c.spawn;
        engine.StepFrame(1.0 / 60.0);
        EXPECT_EQ(calls, c.firstFrame) << c.name;
        Recorder<200>::Spawn = nullptr;
    }
}
