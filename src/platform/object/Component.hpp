#pragma once
// Components and behaviours, and the lifecycle the world drives.
//
// Lifecycle order (the world calls these hooks; a component never calls a base hook):
//  - When a scene loads or a tree is instantiated, every active object's behaviours run
//    Awake and then OnEnable, in file order with parents before children, before any Start.
//  - Start runs once, before the first Update/FixedUpdate of the behaviour, at the start
//    of the first frame in which it is enabled in an active hierarchy.
//  - Each frame: FixedUpdate (per fixed step), Update, LateUpdate, for started, enabled
//    behaviours in active hierarchies. Only behaviours that override a hook are walked.
//  - Deactivating an object runs OnDisable on its enabled behaviours and those of its
//    children and stops their routines; activating runs OnEnable (Awake first for a
//    component that never woke). Disabling a behaviour runs OnDisable only.
//  - Destroy: OnDisable (when it was enabled), then OnDestroy for behaviours that woke.
// Hooks must be public in derived classes: the world detects overrides at compile time.

#include "platform/object/Object.hpp"
#include "platform/object/Ref.hpp"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Collider;
class World;
class TypeDesc;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    World& world() const;
    const std::string& ObjectName() const override;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // The reflected type, when the component was created through the registry or registered.
    const TypeDesc* Type() const { return type; }
    virtual bool IsBehaviour() const { return false; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    const TypeDesc* type = nullptr;
};

// Bits for the per-frame hooks a behaviour type overrides.
enum HookBits : std::uint32_t {
    HookUpdate = 1,
    HookFixedUpdate = 2,
    HookLateUpdate = 4,
};

class RoutineScheduler;
struct RoutineSlot;
class Routine;
struct RoutineHandle {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0;
    explicit operator bool() const { return Generation != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}
    ~Behaviour() override;
    bool IsBehaviour() const override { return true; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines: run at once up to their first wait; owned by this behaviour.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `call` after `delay` seconds of scaled time, once.
    template <class F> void Invoke(F call, float delay);
    void CancelInvoke();
    bool IsInvoking() const;

    std::uint32_t Hooks() const { return hooks; }

  private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    void AddInvoke(Routine routine);
    void ForgetRoutine(RoutineHandle handle);

    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableCalled = false; // OnEnable ran and OnDisable has not yet
    bool startQueued = false;
    std::uint32_t hooks = 0;
    std::int32_t listIndex[3] = {-1, -1, -1};
    std::vector<RoutineHandle> routines;
    std::vector<RoutineHandle> invokes;
};

template <class T> constexpr std::uint32_t HooksOf() {
    std::uint32_t bits = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) bits |= HookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>)
            bits |= HookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>)
            bits |= HookLateUpdate;
    }
    return bits;
}

} // namespace platform
