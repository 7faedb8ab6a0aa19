/*
 * Runs the life of game objects from creation to destruction. New objects enter the owner list and
 * are linked under a parent or into a scene's roots; placing them computes their activity and
 * wakes their behaviours. An enabled behaviour waits in the start queue, and joins the per-frame
 * hook lists once its Start has run. Destroy only queues an id for the flush, where the object's
 * tree is disabled, told, unlinked and freed. Callbacks may re-enter most of these steps, so state
 * flags are set before a callback, and weak references are checked after it.
 */
#include "platform/object/World.hpp"

#include "platform/log/Log.hpp"

#include <algorithm>
#include <string_view>

namespace platform {

// The kept scene is built by hand, not through CreateScene, which would make it the active scene.
// It takes handle 1, so the first scene created later gets 2; 0 stays free to mean an invalid
// scene.
World::World(Engine* engine_) : engine(engine_) {
    scenes.push_back(std::make_unique<Scene>());
    keptScene = scenes.back().get();
    keptScene->Handle = nextSceneHandle++;
    keptScene->Name = "DontDestroyOnLoad";
    keptScene->IsLoaded = true;
}

// After an explicit Clear the scenes have no roots and the owner list is empty, so this second run
// finds nothing to destroy.
World::~World() {
    Clear();
}

void World::Clear() {
    // Set before the first callback, so code run from OnDisable or OnDestroy already sees
    // TearingDown() as true.
    tearingDown = true;
    // Tear down scene by scene so that OnDisable/OnDestroy run while the rest still exists.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        // A copy, because Unlink erases each destroyed root from the scene's own list.
        const std::vector<GameObject*> roots = (*it)->Roots;
        for (GameObject* go : roots)
            DestroyTreeNow(*go);
    }
    // Catches what the scene pass did not reach, such as objects that a callback made in a scene
    // already emptied.
    while (!owned.empty())
        DestroyTreeNow(*owned.back());
}

Scene& World::CreateScene(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<Scene>();
    scene->Handle = nextSceneHandle++;
    scene->Name = std::move(name);
    scene->Path = std::move(path);
    scene->BuildIndex = buildIndex;
    // Scenes are held by pointer, so this reference stays valid when the vector grows.
    Scene& ref = *scene;
    scenes.push_back(std::move(scene));
    if (!activeScene) activeScene = &ref;
    return ref;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : scenes)
        if (s.get() != keptScene && s->Name == name) return s.get();
    return nullptr;
}

// Destroys the scene's roots with their trees, then frees the scene itself, so the caller's
// reference is dead afterwards. The kept scene is refused.
void World::UnloadScene(Scene& scene) {
    ++structureVersion;
    if (&scene == keptScene) return;
    const std::vector<GameObject*> roots = scene.Roots;
    for (GameObject* go : roots)
        DestroyTreeNow(*go);
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == &scene; });
    if (it == scenes.end()) return;
    // Compared before the erase frees the scene. If it was active, the first remaining scene other
    // than the kept one takes over, or none if there is none.
    const bool wasActive = activeScene == &scene;
    scenes.erase(it);
    if (wasActive) {
        activeScene = nullptr;
        for (auto& s : scenes)
            if (s.get() != keptScene) {
                activeScene = s.get();
                break;
            }
    }
}

// Links a new object into the tree without waking it; Place must follow before its behaviours run.
// With a parent given, the scene argument is ignored, because only roots record a scene and a
// child's scene is found through its root.
GameObject& World::CreateUnplaced(std::string name, Transform* parent, Scene* scene) {
    ++structureVersion;
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *go;
    // The object's slot in the owner list, taken before the push. DestroyTreeNow uses it to remove
    // the object without a search.
    ref.ownerIndex = owned.size();
    owned.push_back(std::move(go));
    if (parent) {
        ref.transformPtr->parent = parent;
        parent->children.push_back(ref.transformPtr);
    } else {
        if (!scene) scene = activeScene;
        if (!scene) scene = &CreateScene("Untitled");
        ref.scene = scene;
        scene->Roots.push_back(&ref);
    }
    return ref;
}

GameObject& World::CreateObject(std::string name, Transform* parent, Scene* scene) {
    GameObject& go = CreateUnplaced(std::move(name), parent, scene);
    Place({&go});
    return go;
}

// Appends parents before their children. Place needs that order to compute activity from the
// parent down, and DestroyTreeNow walks it backwards to free children first.
void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* c : root.transformPtr->Children())
        CollectTree(c->gameObject(), out);
}

void World::Place(const std::vector<GameObject*>& roots) {
    ++structureVersion;
    std::vector<GameObject*> tree;
    for (GameObject* root : roots)
        CollectTree(*root, tree);
    // Every object reads as active before the first Awake, so look-ups made from Awake find
    // objects of the same batch that have not woken yet.
    std::vector<Ref<GameObject>> woken;
    // The parent's value is final by the time a child reads it. With a parent whose activeSelf is
    // false and a child whose activeSelf is true, the parent gets false first and the child then
    // gets false && true, so neither is woken.
    for (GameObject* go : tree) {
        go->placed = true;
        const Transform* p = go->transformPtr->Parent();
        const bool parentActive = p ? p->gameObject().activeInHierarchy : true;
        go->activeInHierarchy = parentActive && go->activeSelf;
        if (go->activeInHierarchy) woken.emplace_back(go);
    }
    // An earlier object's Awake may have destroyed or deactivated this one, so both are checked
    // again.
    for (auto& r : woken)
        if (GameObject* go = r.Get(); go && go->activeInHierarchy) OnObjectActivated(*go);
}

// By reference: an enable or disable step may add or destroy components of the object.
static void BehavioursOf(const GameObject& go, std::vector<Ref<Behaviour>>& batch) {
    for (auto& c : go.Components())
        if (c->IsBehaviour()) batch.emplace_back(static_cast<Behaviour*>(c.get()));
}

void World::OnObjectActivated(GameObject& go) {
    ScratchLists<Ref<Behaviour>>::Lease batch(behaviourScratch);
    BehavioursOf(go, *batch);
    for (auto& r : *batch) {
        Behaviour* b = r.Get();
        // The order of the test matters: if a callback destroyed the object, its behaviours are
        // gone too, so b is null and go is not read.
        if (b && go.activeInHierarchy) EnableBehaviour(*b);
    }
}

// Deactivating an object also stops its behaviours' routines, while switching off a single
// behaviour through OnBehaviourEnabledChanged leaves them running. The reference is tested again
// because OnDisable may destroy the behaviour.
void World::OnObjectDeactivated(GameObject& go) {
    ScratchLists<Ref<Behaviour>>::Lease batch(behaviourScratch);
    BehavioursOf(go, *batch);
    for (auto& r : *batch) {
        if (Behaviour* b = r.Get()) {
            DisableBehaviour(*b);
            if (r) b->StopAllRoutines();
        }
    }
}

void World::OnBehaviourEnabledChanged(Behaviour& b) {
    if (b.enabled)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

void World::AttachComponent(GameObject& go, Component& c) {
    ++structureVersion;
    // Components added before placement are left alone here; Place wakes them with the rest of the
    // object.
    if (go.placed && go.activeInHierarchy && c.IsBehaviour()) EnableBehaviour(static_cast<Behaviour&>(c));
}

// Brings a behaviour as far as its state allows: Awake once, even when it is disabled, then
// OnEnable, then either the hook lists or the start queue. Calling it again on an enabled
// behaviour does nothing, so overlapping activations do no harm.
void World::EnableBehaviour(Behaviour& b) {
    ++structureVersion;
    Ref<Behaviour> alive(&b);
    if (!b.awoken) {
        // Set before the call, so that a re-entrant enable from inside Awake does not run Awake
        // twice.
        b.awoken = true;
        b.Awake();
        if (!alive) return;
    }
    // Tested after Awake, which may have disabled the behaviour, deactivated its object, or
    // already enabled it through a nested call.
    if (!b.enabled || b.enableCalled || !b.gameObject().activeInHierarchy) return;
    b.enableCalled = true;
    b.OnEnable();
    // OnEnable may have destroyed or disabled the behaviour; going on would put it in the lists
    // while it is off.
    if (!alive || !b.enableCalled) return;
    // A behaviour that has started resumes its hooks at once. Otherwise it has to wait for Start,
    // so no Update comes before it; startQueued keeps it to one queue entry when it is toggled
    // before then.
    if (b.started) {
        Join(b);
    } else if (!b.startQueued) {
        b.startQueued = true;
        startQueue.emplace_back(&b);
    }
}

// Runs OnDisable only to match an earlier OnEnable. A start queue entry is left in place, and
// RunPendingStarts drops it if the behaviour is still disabled.
void World::DisableBehaviour(Behaviour& b) {
    ++structureVersion;
    if (!b.enableCalled) return;
    b.enableCalled = false;
    Leave(b);
    b.OnDisable();
}

// Bit k of hooks selects list k: hooks of 5 (binary 101) joins lists 0 and 2. An index of -1 means
// not in that list, so joining twice adds no second entry.
void World::Join(Behaviour& b) {
    for (int k = 0; k < 3; ++k) {
        if (!(b.hooks & (1u << k)) || b.listIndex[k] >= 0) continue;
        b.listIndex[k] = static_cast<std::int32_t>(lists[k].Items.size());
        lists[k].Items.push_back(&b);
    }
}

void World::Leave(Behaviour& b) {
    for (int k = 0; k < 3; ++k) {
        if (b.listIndex[k] < 0) continue;
        HookList& list = lists[k];
        list.Items[static_cast<std::size_t>(b.listIndex[k])] = nullptr;
        b.listIndex[k] = -1;
        ++list.Holes;
        // Sweeping moves entries, so it must not happen under a walk; Dispatch does it afterwards.
        // Outside a walk it waits until more than half the slots are blank: of 5 slots, 2 holes
        // stay (4 > 5 fails) and 3 are swept (6 > 5).
        if (!walking[k] && list.Holes * 2 > list.Items.size()) Sweep(list, k);
    }
}

// Compacts in place and keeps the call order. From [A, blank, B], B moves from slot 2 to 1, its
// listIndex follows, and the list shrinks to 2.
void World::Sweep(HookList& list, int k) {
    std::size_t out = 0;
    for (Behaviour* b : list.Items) {
        if (!b) continue;
        b->listIndex[k] = static_cast<std::int32_t>(out);
        list.Items[out++] = b;
    }
    list.Items.resize(out);
    list.Holes = 0;
}

template <class F> void World::Dispatch(HookList& list, int k, F call) {
    ++walking[k];
    // Members that join during the walk sit past n and are first called next frame.
    const std::size_t n = list.Items.size();
    Behaviour** items = list.Items.data();
    for (std::size_t i = 0; i < n; ++i) {
        if (Behaviour* b = items[i]) call(b);
        items = list.Items.data(); // a join may have moved the storage
    }
    // Walks can nest, so only the outermost one sweeps; until then the list never shrinks below n.
    if (--walking[k] == 0 && list.Holes) Sweep(list, k);
}

// Swapping the queue out lets Start queue more behaviours without disturbing the batch being read.
// The outer loop then starts those in the same call.
void World::RunPendingStarts() {
    while (!startQueue.empty()) {
        startBatch.swap(startQueue);
        for (auto& r : startBatch) {
            Behaviour* b = r.Get();
            if (!b) continue;
            // Cleared even if the entry is dropped below, so a behaviour disabled before its Start
            // can queue again when it is next enabled.
            b->startQueued = false;
            if (b->started || !b->enableCalled) continue;
            b->started = true;
            b->Start();
            // Start may have destroyed or disabled the behaviour. If it was switched off and on
            // again inside Start, it has already joined, and Join skips it.
            if (r && b->enableCalled) Join(*b);
        }
        startBatch.clear();
    }
}

// The number picks both the list and the hooks bit that Join tests: 0 is Update, 1 FixedUpdate, 2
// LateUpdate. The three must stay in step.
void World::RunFixedUpdate() {
    Dispatch(lists[1], 1, [](Behaviour* b) { b->FixedUpdate(); });
}
void World::RunUpdate() {
    Dispatch(lists[0], 0, [](Behaviour* b) { b->Update(); });
}
void World::RunLateUpdate() {
    Dispatch(lists[2], 2, [](Behaviour* b) { b->LateUpdate(); });
}

// Takes a snapshot by reference first, because a callback may destroy or disable behaviours that
// come later; those are skipped.
template <class F> static void ForEachBehaviour(World& world, F f) {
    std::vector<Behaviour*> all;
    world.FindObjectsOfType<Behaviour>(all);
    std::vector<Ref<Behaviour>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Behaviour* b = r.Get(); b && b->IsActiveAndEnabled()) f(*b);
}

void World::BroadcastApplicationPause(bool paused) {
    ForEachBehaviour(*this, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}
void World::BroadcastApplicationFocus(bool focused) {
    ForEachBehaviour(*this, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}
void World::BroadcastApplicationQuit() {
    ForEachBehaviour(*this, [&](Behaviour& b) { b.OnApplicationQuit(); });
}

void World::Destroy(Object* object) {
    // Queues the id, not the pointer, since the object may be destroyed by other means before the
    // flush.
    if (object) destroyQueue.push_back(object->Id());
}

// Looks only at the object's own id, so a child of a queued parent reads false until its tree is
// being destroyed.
bool World::IsPendingDestroy(const GameObject& go) const {
    return go.destroying ||
           std::find(destroyQueue.begin(), destroyQueue.end(), go.Id()) != destroyQueue.end();
}

void World::FlushDestroyed() {
    // OnDestroy may queue more; those go in the same flush, within reason.
    for (int round = 0; round < 8 && !destroyQueue.empty(); ++round) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue);
        for (ObjectId id : batch)
            DestroyImmediate(ObjectRegistry::Resolve(id));
    }
}

void World::DestroyImmediate(Object* object) {
    ++structureVersion;
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyImmediate(go);
        return;
    }
    auto* c = dynamic_cast<Component*>(object);
    if (!c) return;
    if (dynamic_cast<Transform*>(c)) {
        LogError("Can't destroy the Transform of '" + c->ObjectName() + "'; destroy the object instead.");
        return;
    }
    GameObject& go = c->gameObject();
    // Each step below can run game code that destroys this component, hence the repeated checks.
    // OnDestroy runs only if Awake did.
    Ref<Component> alive(c);
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        DisableBehaviour(*b);
        if (alive) b->StopAllRoutines();
        if (alive) b->CancelInvoke();
        if (alive && b->awoken) b->OnDestroy();
    }
    if (!alive) return;
    // Searched only now, because the callbacks may have added or removed components and shifted
    // positions.
    auto it = std::find_if(go.components.begin(), go.components.end(), [&](auto& p) { return p.get() == c; });
    if (it != go.components.end()) go.components.erase(it);
}

void World::DestroyImmediate(GameObject* go) {
    // Objects already being destroyed are skipped, so an OnDestroy that destroys its own object
    // does not start over.
    if (go && !go->destroying) DestroyTreeNow(*go);
}

// Takes the node out of its parent's children, or out of its scene's roots if it has no parent.
// Relies on a parented transform being listed by that parent, as the erase does not check for a
// miss.
void World::Unlink(GameObject& go) {
    ++structureVersion;
    Transform& t = *go.transformPtr;
    if (t.parent) {
        auto& siblings = t.parent->children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent->MarkDirty();
        t.parent = nullptr;
    } else if (go.scene) {
        auto& roots = go.scene->Roots;
        if (auto it = std::find(roots.begin(), roots.end(), &go); it != roots.end()) roots.erase(it);
    }
}

// Works in passes over the whole tree: mark, disable, OnDestroy, unlink, free. Thus each OnDestroy
// runs while the other objects of the tree still exist, and nested calls to destroy a marked
// object do nothing.
void World::DestroyTreeNow(GameObject& root) {
    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (GameObject* go : tree)
        go->destroying = true;
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        for (auto& c : go->components) {
            if (!c->IsBehaviour()) continue;
            auto* b = static_cast<Behaviour*>(c.get());
            DisableBehaviour(*b);
            b->StopAllRoutines();
            b->CancelInvoke();
        }
    }
    for (auto& r : refs) {
        GameObject* go = r.Get();
        if (!go) continue;
        // Indexed, with the size read each time, because OnDestroy may add components and move the
        // storage.
        for (std::size_t i = 0; i < go->components.size(); ++i) {
            Component* c = go->components[i].get();
            if (c->IsBehaviour() && static_cast<Behaviour*>(c)->awoken)
                static_cast<Behaviour*>(c)->OnDestroy();
        }
    }
    if (refs.front()) Unlink(root);
    // Free leaves first; every object of the tree leaves the owner list.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
        GameObject* go = it->Get();
        if (!go) continue;
        // The children collected with this object are already freed, so the pointers to them must
        // not remain when its transform is destroyed.
        go->transformPtr->children.clear();
        const std::size_t index = go->ownerIndex;
        // Fills the gap with the last object: removing slot 1 of 5 moves the object from slot 4 to
        // slot 1 and sets its ownerIndex to 1. The doomed object is freed at the end of the
        // iteration, when the list is consistent again.
        std::unique_ptr<GameObject> doomed = std::move(owned[index]);
        if (index != owned.size() - 1) {
            owned[index] = std::move(owned.back());
            owned[index]->ownerIndex = index;
        }
        owned.pop_back();
    }
}

void World::KeepAcrossLoads(GameObject& object) {
    ++structureVersion;
    GameObject& root = object.transformPtr->Root().gameObject();
    if (&root != &object)
        LogWarning("KeepAcrossLoads only works for root objects; keeping '" + root.Name() + "'.");
    if (root.scene == keptScene) return;
    if (root.scene) {
        auto& roots = root.scene->Roots;
        if (auto it = std::find(roots.begin(), roots.end(), &root); it != roots.end()) roots.erase(it);
    }
    // Moving the root is enough to keep the whole tree, since UnloadScene destroys by way of the
    // scene's roots.
    root.scene = keptScene;
    keptScene->Roots.push_back(&root);
}

// Keeps the scene roots in step with a change of parent. The object's transform must already point
// to newParent, because RefreshActivity reads the parent from there.
void World::Reparent(GameObject& go, Transform* oldParent, Transform* newParent) {
    ++structureVersion;
    // A child has no scene of its own, so one that becomes a root stays in the scene of its old
    // parent's root.
    Scene* scene = oldParent ? oldParent->Root().gameObject().scene : go.scene;
    if (!oldParent && go.scene) {
        auto& roots = go.scene->Roots;
        if (auto it = std::find(roots.begin(), roots.end(), &go); it != roots.end()) roots.erase(it);
    }
    if (!newParent) {
        if (!scene) scene = activeScene ? activeScene : &CreateScene("Untitled");
        go.scene = scene;
        scene->Roots.push_back(&go);
    } else {
        go.scene = nullptr;
    }
    if (go.placed) RefreshActivity(go);
}

void World::RefreshActivity(GameObject& go) {
    ++structureVersion;
    const Transform* parent = go.transformPtr->Parent();
    ScratchLists<Ref<GameObject>>::Lease refs(objectScratch);
    {
        // This lease ends before the callbacks run, so a nested refresh can reuse the same list;
        // refs stays leased through them.
        ScratchLists<GameObject*>::Lease changed(changedScratch);
        go.RefreshActive(parent ? parent->gameObject().activeInHierarchy : true, *changed);
        // A callback may destroy later objects of the batch, so hold them by reference.
        refs->assign(changed->begin(), changed->end());
    }
    for (auto& r : *refs) {
        GameObject* g = r.Get();
        if (!g) continue;
        // Reads the current state, not the one at collection time, since an earlier callback may
        // have flipped it again.
        if (g->activeInHierarchy)
            OnObjectActivated(*g);
        else
            OnObjectDeactivated(*g);
    }
}

// Depth first below `go`; false once `visit` asked to stop.
static bool WalkTree(GameObject& go, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    // An inactive object hides its whole subtree. Returning true lets the walk go on with its
    // siblings.
    if (!includeInactive && !go.ActiveInHierarchy()) return true;
    if (!visit(go)) return false;
    for (Transform* c : go.transform().Children())
        if (!WalkTree(c->gameObject(), includeInactive, visit)) return false;
    return true;
}

void World::Walk(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    // Loaded scenes first, in load order; objects kept across loads last.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (auto& s : scenes) {
            // The kept scene is first in the list, so pass 0 skips it and pass 1 takes nothing
            // else.
            if ((s.get() == keptScene) != (pass == 1)) continue;
            for (GameObject* root : s->Roots)
                if (!WalkTree(*root, includeInactive, visit)) return;
        }
    }
}

GameObject* World::Find(const std::string& nameOrPath) const {
    GameObject* found = nullptr;
    const std::size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        Walk(false, [&](GameObject& go) {
            if (go.Name() == nameOrPath) found = &go;
            return found == nullptr;
        });
        return found;
    }
    // Views into the path: finds run every frame in places, and make no strings.
    const std::string_view rootName = std::string_view(nameOrPath).substr(0, slash);
    // "Canvas/Panel/Button" splits into root name "Canvas" and rest "Panel/Button". The first part
    // must name a root; if the rest is not found below it, the search goes on to other roots of
    // that name.
    const std::string_view rest = std::string_view(nameOrPath).substr(slash + 1);
    for (auto& s : scenes)
        for (GameObject* root : s->Roots)
            if (root->Name() == rootName && root->activeInHierarchy)
                if (Transform* t = root->transformPtr->Find(rest); t && t->gameObject().activeInHierarchy)
                    return &t->gameObject();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    Walk(false, [&](GameObject& go) {
        if (go.tag == tag) found = &go;
        return found == nullptr;
    });
    return found;
}

// Appends to out without clearing it, so the caller empties it first if it wants only these
// results.
void World::FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
    Walk(false, [&](GameObject& go) {
        if (go.tag == tag) out.push_back(&go);
        return true;
    });
}

} // namespace platform
