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
    world->Clear();
    scenes.reset();
    world.reset();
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

void Engine::RunPhase(FramePhase phase) {
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnPhase(phase);
}

void Engine::NotifySceneLoaded(Scene& scene) {
    for (std::size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnSceneLoaded(scene);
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
    for (int i = 0; i < count && !quitRequested; ++i)
        StepFrame(dt);
}

} // namespace platform
