/*
 * Builds an engine, drives it one frame at a time and tears it down. The latest engine built is
 * published through a global that game code reads. Systems are kept in three tables filled
 * together by Adopt: one owns them, one finds them by type slot and one gives the order in which
 * RunPhase calls them. StepFrame weaves those phases between the world's own update passes.
 */
#include "platform/runtime/Engine.hpp"

#include "platform/scene/AssetDatabase.hpp"
#include "platform/scene/SceneManager.hpp"

#include <cassert>

namespace platform {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(EngineOptions opts) : options(std::move(opts)), previous(g_current) {
    g_current = this;
    assets = std::make_unique<AssetDatabase>(options.ContentDir);
    world = std::make_unique<World>(this);
    scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Objects go first, while systems and assets still exist for their teardown to use.
    world->Clear();
    scenes.reset();
    world.reset();
    phaseOrder.clear();
    // From here FindSystem returns null, so a system's destructor cannot reach one already freed.
    bySlot.clear();
    systems.clear();
    assets.reset();
    if (g_current == this) g_current = previous;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

Engine* Engine::CurrentOrNull() {
    return g_current;
}

namespace detail {
std::size_t NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
}
} // namespace detail

void Engine::Adopt(std::size_t slot, int order, std::unique_ptr<EngineSystem> system) {
    assert((slot >= bySlot.size() || !bySlot[slot]) && "an engine has one system of each type");
    // Slots are numbered across all engines, so a fresh one may get slot 5 first: the table grows
    // to 6, with nulls in between.
    if (slot >= bySlot.size()) bySlot.resize(slot + 1, nullptr);
    bySlot[slot] = system.get();
    auto at = phaseOrder.begin();
    while (at != phaseOrder.end() && at->Order <= order)
        ++at;
    // Taken before the insert, which invalidates the iterator. With index 2 running, an insert at
    // 1 or 2 moves the running system to 3.
    const auto index = static_cast<std::size_t>(at - phaseOrder.begin());
    phaseOrder.insert(at, Ordered{order, system.get()});
    // A system created by another one during a phase lands before or after the running one;
    // the running index follows it so that nothing runs twice or is skipped.
    if (runningPhase && index <= runningIndex) ++runningIndex;
    systems.push_back(std::move(system));
}

void Engine::RunPhase(FramePhase phase) {
    runningPhase = true;
    for (runningIndex = 0; runningIndex < phaseOrder.size(); ++runningIndex)
        phaseOrder[runningIndex].System->OnPhase(phase);
    runningPhase = false;
}

void Engine::NotifySceneLoaded(Scene& scene) {
    for (std::size_t i = 0; i < phaseOrder.size(); ++i)
        phaseOrder[i].System->OnSceneLoaded(scene);
}

void Engine::StepFrame(double dt) {
    inFrame = true;
    time.BeginFrame(dt);
    world->Routines().BeginFrame(time.TimeSinceStart(), time.RealtimeSinceStartup(), time.FrameCount());
    RunPhase(FramePhase::Input);
    scenes->Tick();
    world->RunPendingStarts();
    while (time.NextFixedStep()) {
        world->RunFixedUpdate();
        RunPhase(FramePhase::PhysicsStep);
        // Objects made during this step get their Start before the next one.
        world->RunPendingStarts();
    }
    time.EndFixedSteps();
    RunPhase(FramePhase::PreUpdate);
    world->RunPendingStarts();
    world->RunUpdate();
    world->Routines().ResumeDue();
    world->RunLateUpdate();
    RunPhase(FramePhase::Animation);
    RunPhase(FramePhase::InverseKinematics);
    RunPhase(FramePhase::Timeline);
    RunPhase(FramePhase::Camera);
    RunPhase(FramePhase::UserInterface);
    RunPhase(FramePhase::Render);
    world->FlushDestroyed();
    RunPhase(FramePhase::EndOfFrame);
    inFrame = false;
    scenes->EndFrame();
}

void Engine::RunFrames(int count, double dt) {
    // A quit requested mid-frame lets that frame finish.
    for (int i = 0; i < count && !quitRequested; ++i)
        StepFrame(dt);
}

} // namespace platform
