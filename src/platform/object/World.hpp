#pragma once
// World: owns every game object, the loaded scenes, and the per-frame hook lists.
// Lists are never changed while they are walked: joins append past the walked range,
// leaves blank their slot, and blanks are swept after the walk.

#include "platform/object/GameObject.hpp"
#include "platform/runtime/Routine.hpp"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

// Scratch lists, one per nesting level (a callback may start the same step again), kept from
// call to call so that a warm step allocates nothing. A deque never moves its lists, so a
// deeper level growing the pool leaves the outer levels' lists where they are.
template <class T> class ScratchLists {
  public:
    class Lease {
      public:
        explicit Lease(ScratchLists& p) : pool(p), list(p.Next()) {}
        ~Lease() {
            list.clear();
            --pool.depth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return list; }
        std::vector<T>* operator->() { return &list; }

      private:
        ScratchLists& pool;
        std::vector<T>& list;
    };

  private:
    std::vector<T>& Next() {
        if (lists.size() <= depth) lists.emplace_back();
        return lists[depth++];
    }
    std::deque<std::vector<T>> lists;
    std::size_t depth = 0;
};

struct Scene {
    int Handle = 0;
    std::string Name;
    std::string Path;
    int BuildIndex = -1;
    bool IsLoaded = false;
    std::vector<GameObject*> Roots;
    bool IsValid() const { return Handle != 0; }
};

class World {
  public:
    explicit World(Engine* engine = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine* GetEngine() const { return engine; }
    // Destroys every object (OnDisable and OnDestroy run) and marks the world as tearing
    // down; the engine calls it at shutdown while game code can still reach the world.
    void Clear();
    RoutineScheduler& Routines() { return routines; }

    // Objects are born inactive-in-hierarchy until placed: Place() runs Awake/OnEnable.
    // CreateObject places at once (the usual case for code-made objects).
    GameObject& CreateObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
    GameObject& CreateUnplaced(std::string name, Transform* parent, Scene* scene);
    // Runs the entry lifecycle (Awake, then OnEnable) for a batch of freshly built roots, in
    // tree order, each object's Awakes before the next object's.
    void Place(const std::vector<GameObject*>& roots);

    void Destroy(Object* object);          // at the end of the frame
    void DestroyImmediate(Object* object); // now
    void DestroyImmediate(GameObject* object);
    void KeepAcrossLoads(GameObject& object);
    bool IsPendingDestroy(const GameObject& object) const;

    // Scenes.
    Scene& CreateScene(std::string name, std::string path = {}, int buildIndex = -1);
    void UnloadScene(Scene& scene);
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene* scene) { activeScene = scene; }
    Scene& KeptScene() { return *keptScene; }
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    Scene* FindScene(const std::string& name) const;

    // Look-ups (active objects only, in scene order: scenes in load order, depth first).
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    void FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        Walk(includeInactive, [&](GameObject& go) {
            go.GetComponents<T>(out);
            return true;
        });
    }
    // Visits objects in scene order; stop by returning false.
    void Walk(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;
    std::size_t ObjectCount() const { return owned.size(); }
    // True while the world destroys everything it holds (engine shutdown).
    bool TearingDown() const { return tearingDown; }
    // Moves on whenever objects are made, destroyed, moved in the hierarchy or reordered,
    // turn active or inactive, or gain, lose, enable or disable components: whatever caches
    // a view of the tree compares it to know that the view still holds.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void StructureChanged() { ++structureVersion; }

    // Frame steps, called by the engine.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();

    // Internal: called by GameObject and Behaviour.
    // Recomputes the activity of `object`'s subtree and runs the enable or disable steps of
    // every object whose activity changed, parents first.
    void RefreshActivity(GameObject& object);
    void OnObjectActivated(GameObject& object);
    void OnObjectDeactivated(GameObject& object);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void AttachComponent(GameObject& object, Component& component);
    void Reparent(GameObject& object, Transform* oldParent, Transform* newParent);

  private:
    struct HookList {
        std::vector<Behaviour*> Items;
        std::size_t Holes = 0;
    };
    void Join(Behaviour& b);
    void Leave(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    void Sweep(HookList& list, int slot);
    template <class F> void Dispatch(HookList& list, int slot, F call);
    void CollectTree(GameObject& root, std::vector<GameObject*>& out) const;
    void Unlink(GameObject& object);
    void DestroyTreeNow(GameObject& root);

    Engine* engine;
    RoutineScheduler routines;
    std::vector<std::unique_ptr<GameObject>> owned;
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* keptScene = nullptr;
    bool tearingDown = false;
    std::uint64_t structureVersion = 1;
    int nextSceneHandle = 1;
    HookList lists[3];
    int walking[3] = {0, 0, 0};
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<Behaviour>> startBatch;
    std::vector<ObjectId> destroyQueue;
    ScratchLists<GameObject*> changedScratch;
    ScratchLists<Ref<GameObject>> objectScratch;
    ScratchLists<Ref<Behaviour>> behaviourScratch;
};

} // namespace platform
