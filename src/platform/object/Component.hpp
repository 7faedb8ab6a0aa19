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
#include <typeinfo>
#include <vector>

namespace platform {

class GameObject;
class Transform;
class Collider;
class World;
class TypeDesc;

class Component;

// Small ids for component classes, so that finding a component of a type compares ids
// instead of casting. Whether class A is a B (B a base of A, or A itself) is learnt the
// first time anyone asks, from one cast on a live A, and kept in a table: every later
// question about that pair is a table read, however often a frame asks it.
class ComponentTypes {
  public:
    using Id = std::uint32_t;
    static constexpr Id None = 0; // a component not yet added to an object
    // The id of a class, given its type_info (once per added component).
    static Id Of(const std::type_info& type);
    template <class T> static Id Of() {
        static const Id id = Of(typeid(T));
        return id;
    }
    // Is `component`, whose class has id `type`, a T?
    template <class T> static bool Is(Id type, const Component& component) {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) return true;
        const Id wanted = Of<T>();
        if (type == wanted) return true;
        if (type < answers.size()) {
            const std::vector<std::uint8_t>& row = answers[type];
            if (wanted < row.size() && row[wanted] != Unknown) return row[wanted] == Yes;
        }
        const bool answer = dynamic_cast<const T*>(&component) != nullptr;
        return type != None ? Learn(type, wanted, answer) : answer;
    }

  private:
    enum : std::uint8_t { Unknown = 0, Yes = 1, No = 2 };
    static bool Learn(Id type, Id wanted, bool answer);
    static inline std::vector<std::vector<std::uint8_t>> answers; // [class][asked-about class]
};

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

    // This component as a T (its class or one of its bases), or null; no cast.
    template <class T> T* As() {
        static_assert(std::is_base_of_v<Component, T>);
        return ComponentTypes::Is<T>(typeId, *this) ? static_cast<T*>(this) : nullptr;
    }
    template <class T> const T* As() const { return const_cast<Component*>(this)->As<T>(); }
    ComponentTypes::Id TypeId() const { return typeId; }

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner = nullptr;
    const TypeDesc* type = nullptr;
    ComponentTypes::Id typeId = 0;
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
