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
#include <type_traits>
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

// A system's place within each phase it runs in: lower runs first. Each system type states
// its own (`static constexpr int Order`), so the order never depends on which component
// first asked for a system. Types that state none run after these.
namespace SystemOrder {
inline constexpr int Input = 0;
inline constexpr int Physics = 100; // before the fixed-step cameras, which follow moved bodies
inline constexpr int Tween = 200;
inline constexpr int Animation = 300;
inline constexpr int Camera = 400;
inline constexpr int UserInterface = 500;
inline constexpr int Render = 600;
inline constexpr int Audio = 700;
inline constexpr int Unstated = 1000;
} // namespace SystemOrder

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase phase) = 0;
    // A scene finished loading (after its objects woke).
    virtual void OnSceneLoaded(Scene&) {}
};

namespace detail {
std::size_t NextSystemSlot();
// A dense number per system type, taken on first use; it indexes the engine's slot table.
template <class T> std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}
template <class T> constexpr int OrderOf() {
    if constexpr (requires { T::Order; })
        return T::Order;
    else
        return SystemOrder::Unstated;
}
} // namespace detail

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

    // The engine's system of type T, created (from the engine) on first use. Constant time.
    template <class T> T& System() {
        if (T* found = FindSystem<T>()) return *found;
        if constexpr (std::is_constructible_v<T, Engine&>)
            return InstallSystem(std::make_unique<T>(*this));
        else
            return InstallSystem(std::make_unique<T>());
    }
    // The system of type T if one exists; for paths (teardown, optional features) that must
    // not create one.
    template <class T> T* FindSystem() const {
        const std::size_t slot = detail::SystemSlot<T>();
        return slot < bySlot.size() ? static_cast<T*>(bySlot[slot]) : nullptr;
    }
    // Installs a system built with non-default arguments (a chosen backend or output). There
    // is at most one system of a type: installing a second is a programming error.
    template <class T> T& InstallSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        Adopt(detail::SystemSlot<T>(), detail::OrderOf<T>(), std::move(system));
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
    void Adopt(std::size_t slot, int order, std::unique_ptr<EngineSystem> system);

    EngineOptions options;
    Engine* previous;
    Time time;
    std::vector<std::unique_ptr<EngineSystem>> systems; // creation order, destroyed in it
    struct Ordered {
        int Order;
        EngineSystem* System;
    };
    std::vector<Ordered> phaseOrder;   // by Order, ties in creation order
    std::vector<EngineSystem*> bySlot; // indexed by detail::SystemSlot<T>()
    std::size_t runningIndex = 0;      // the system running a phase, kept right under inserts
    bool runningPhase = false;
    std::unique_ptr<AssetDatabase> assets;
    std::unique_ptr<World> world;
    std::unique_ptr<SceneManager> scenes;
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool inFrame = false;
};

} // namespace platform
