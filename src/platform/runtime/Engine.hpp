#pragma once
// Engine: one world, its clock, and the frame loop that drives them.
//
// One frame, in order: input poll -> pending Starts -> fixed steps (each: FixedUpdate,
// physics step, trigger callbacks) -> pending Starts -> Update -> routines resume ->
// LateUpdate -> animation -> inverse kinematics -> timeline -> camera brain -> UI ->
// render -> end-of-frame destruction. Facilities (physics, animation, ...) plug into their
// phase as EngineSystems. StepFrame(dt) runs exactly one frame, which makes headless runs
// and tests deterministic.

#include "platform/object/World.hpp"
#include "platform/runtime/Time.hpp"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

class SceneManager;
class AssetDatabase;

enum class FramePhase {
    Input,
    PhysicsStep, // once per fixed step, after FixedUpdate
    PreUpdate,   // after fixed steps, before Update
    Animation,
    InverseKinematics,
    Timeline,
    Camera,
    UserInterface,
    Render,
    EndOfFrame,
};

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase phase) = 0;
    // A scene finished loading (after its objects woke).
    virtual void OnSceneLoaded(Scene&) {}
};

struct EngineOptions {
    std::string ContentDir; // root of content/ (scenes, templates, assets)
    std::string DataDir;    // persistent data folder
    bool Headless = true;
};

class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running now (the last one created and not yet destroyed).
    static Engine& Current();
    static Engine* CurrentOrNull();

    World& GetWorld() { return *world; }
    Time& GetTime() { return time; }
    SceneManager& Scenes() { return *scenes; }
    AssetDatabase& Assets() { return *assets; }
    const EngineOptions& Options() const { return options; }

    void StepFrame(double dt);
    bool InFrame() const { return inFrame; }
    void RunFrames(int count, double dt = 1.0 / 60.0);

    template <class T> T* GetSystem() const {
        for (auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems.push_back(std::move(system));
        return ref;
    }
    void NotifySceneLoaded(Scene& scene);

    // Application-level settings game code reaches through the engine.
    int TargetFrameRate() const { return targetFrameRate; }
    void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

  private:
    void RunPhase(FramePhase phase);

    EngineOptions options;
    Engine* previous;
    Time time;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<World> world;
    std::unique_ptr<SceneManager> scenes;
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool inFrame = false;
};

} // namespace platform
