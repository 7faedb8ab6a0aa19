/*
 * Drives each scene load as a state machine held in an AsyncOperation: read the JSON, build the
 * root objects, run the deferred steps, activate. A blocking load goes through all the stages in
 * one call of Advance, while async loads sit in pending and Tick moves each one stage at a time.
 * Blocking requests made inside a frame wait in queued until EndFrame. A load that fails before
 * activation discards its own objects and scene and leaves the other scenes in place.
 */
#include "platform/scene/SceneManager.hpp"

#include "platform/log/Log.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"
#include "platform/scene/SceneLoader.hpp"

#include <algorithm>

namespace platform {

SceneManager::SceneManager(Engine& e) : engine(e) {}
SceneManager::~SceneManager() = default;

const std::vector<std::string>& SceneManager::BuildScenes() {
    if (!buildRead) {
        // Set before the read, so a list with problems is neither read nor logged again on later
        // calls.
        buildRead = true;
        LoadContext ctx;
        build = engine.Assets().BuildScenes(ctx);
        buildErrors = ctx.Errors();
        for (const std::string& e : buildErrors)
            LogError("SCENE: " + e);
    }
    return build;
}

// A name listed twice gives the lower index. The -1 for an unlisted name does not stop a load by
// name; the scene just carries that index.
int SceneManager::BuildIndexOf(const std::string& name) {
    const auto& b = BuildScenes();
    auto it = std::find(b.begin(), b.end(), name);
    return it == b.end() ? -1 : static_cast<int>(it - b.begin());
}

// Out-of-range indices give an empty string, which both index overloads take as "no such scene".
// With three scenes, 0 to 2 are valid, while -1 and 3 come back empty.
std::string SceneManager::NameFor(int buildIndex) {
    const auto& b = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) return {};
    return b[static_cast<std::size_t>(buildIndex)];
}

Scene* SceneManager::GetActiveScene() const {
    return engine.GetWorld().ActiveScene();
}
Scene* SceneManager::GetSceneByName(const std::string& name) const {
    return engine.GetWorld().FindScene(name);
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const std::string name = NameFor(buildIndex);
    if (name.empty()) {
        lastErrors = {"no scene at build index " + std::to_string(buildIndex)};
        LogError("SCENE: " + lastErrors.front());
        return false;
    }
    return LoadScene(name, mode);
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (engine.InFrame()) {
        // Loading replaces objects whose code may be on the stack: wait for the frame's end.
        LoadContext ctx;
        // Reads the file early only so the caller hears at once of one that cannot be loaded. The
        // objects are not built until LoadNow runs, so true here means queued, not loaded.
        if (!engine.Assets().LoadJson("scenes", name, ctx)) {
            lastErrors = ctx.Errors();
            for (const std::string& e : lastErrors)
                LogError("SCENE: " + e);
            return false;
        }
        queued.emplace_back(name, mode);
        return true;
    }
    return LoadNow(name, mode);
}

// The operation lives on the stack and finishes before the return, so it never enters pending and
// ignores both ObjectsPerFrame and AllowSceneActivation.
bool SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) {
    AsyncOperation op;
    op.sceneName = name;
    op.mode = mode;
    op.buildIndex = BuildIndexOf(name);
    Advance(op, true);
    return !op.Failed();
}

void SceneManager::EndFrame() {
    // Each batch is taken out before it runs because a load's callbacks may queue further scenes;
    // the outer loop then picks those up in the same call.
    while (!queued.empty()) {
        auto batch = std::move(queued);
        queued.clear();
        for (auto& [name, mode] : batch)
            LoadNow(name, mode);
    }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const std::string name = NameFor(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    if (name.empty()) {
        op->sceneName = "#" + std::to_string(buildIndex);
        op->errors = {"no scene at build index " + std::to_string(buildIndex)};
        // Comes back already done and failed, without passing through pending.
        Fail(*op);
        return op;
    }
    return LoadSceneAsync(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    op->mode = mode;
    op->buildIndex = BuildIndexOf(name);
    // Nothing is read yet: the first stage runs in a later Tick, which leaves the caller time to
    // add Completed callbacks or clear AllowSceneActivation.
    pending.push_back(op);
    return op;
}

void SceneManager::Tick() {
    if (pending.empty()) return;
    auto ops = pending; // completion callbacks may start further loads
    for (auto& op : ops)
        Advance(*op, false);
    // Works on pending rather than the copy, so loads added by callbacks stay for the next Tick.
    pending.erase(std::remove_if(pending.begin(), pending.end(), [](auto& op) { return op->IsDone(); }),
                  pending.end());
}

void SceneManager::Fail(AsyncOperation& op) {
    // The context is null when the build index was bad: nothing was read, and errors is already
    // filled in.
    if (op.ctx) {
        for (const std::string& e : op.ctx->Errors())
            op.errors.push_back(e);
        // Roots are discarded before their scene is unloaded, and both are cleared so the finished
        // operation keeps no pointers to them.
        SceneLoader(engine.GetWorld(), engine.Assets()).Discard(op.roots);
        op.roots.clear();
    }
    if (op.scene) {
        engine.GetWorld().UnloadScene(*op.scene);
        op.scene = nullptr;
    }
    LogError("SCENE: failed to load '" + op.sceneName + "'");
    for (const std::string& e : op.errors)
        LogError("SCENE: " + e);
    lastErrors = op.errors;
    op.stage = AsyncOperation::Stage::Done;
    op.done = true;
    // Moved out after the state is final, so callbacks see a finished operation and one that
    // touches Completed cannot disturb this loop.
    auto callbacks = std::move(op.Completed);
    for (auto& c : callbacks)
        c(op);
}

// With allAtOnce false the loop body runs once, so a small scene needs four Ticks: read, build,
// resolve, activate. With it true, only a return from a stage ends the loop.
void SceneManager::Advance(AsyncOperation& op, bool allAtOnce) {
    World& world = engine.GetWorld();
    SceneLoader loader(world, engine.Assets());
    do {
        switch (op.stage) {
        case AsyncOperation::Stage::Read: {
            op.ctx = std::make_unique<LoadContext>(engine.Assets().PathOf("scenes", op.sceneName));
            op.ctx->SetAssets(&engine.Assets());
            const Json* scene = engine.Assets().LoadJson("scenes", op.sceneName, *op.ctx);
            if (scene) op.objects = SceneLoader::SceneObjects(*scene, *op.ctx);
            if (!op.objects || op.ctx->Failed()) return Fail(op);
            op.scene = &world.CreateScene(op.sceneName, op.ctx->File(), op.buildIndex);
            // Activate makes this scene active later, even in Additive mode if there is still no
            // active scene.
            if (world.ActiveScene() == op.scene) world.SetActiveScene(nullptr); // not loaded yet
            op.stage = AsyncOperation::Stage::Build;
            op.progress = 0.1f;
            break;
        }
        case AsyncOperation::Stage::Build: {
            std::size_t built = 0;
            const auto scope = op.ctx->CurrentScope();
            while (op.nextRoot < op.objects->size() && (allAtOnce || built < ObjectsPerFrame)) {
                const std::size_t before = world.ObjectCount();
                if (GameObject* go = loader.Build((*op.objects)[op.nextRoot], nullptr, op.scene, *op.ctx)) {
                    op.roots.push_back(go);
                    scope->Roots.push_back(go);
                }
                // Counts all objects the root added, plus one so that a root that builds nothing
                // still uses budget. The limit is checked only between roots: at 199 of 200, a
                // root adding 50 objects takes the count to 250.
                built += world.ObjectCount() - before + 1;
                ++op.nextRoot;
            }
            // At least 1, so an empty object list does not divide by zero. Progress runs from 0.1
            // to 0.8 here; 50 of 100 roots gives 0.45.
            const float total = static_cast<float>(std::max<std::size_t>(op.objects->size(), 1));
            op.progress = 0.1f + 0.7f * static_cast<float>(op.nextRoot) / total;
            if (op.nextRoot >= op.objects->size()) op.stage = AsyncOperation::Stage::Resolve;
            break;
        }
        case AsyncOperation::Stage::Resolve:
            // Waits until all roots have been tried, so deferred steps can reach objects from
            // later roots. Build does not stop on errors; they end the load here, reported
            // together.
            op.ctx->RunDeferred();
            if (op.ctx->Failed()) return Fail(op);
            op.progress = 0.9f;
            op.stage = AsyncOperation::Stage::Activate;
            break;
        case AsyncOperation::Stage::Activate:
            // Stays in this stage at 0.9, and each Tick checks the flag again.
            if (!allAtOnce && !op.AllowSceneActivation) return;
            Activate(op);
            return;
        case AsyncOperation::Stage::Done:
            return;
        }
    } while (allAtOnce);
}

void SceneManager::Activate(AsyncOperation& op) {
    World& world = engine.GetWorld();
    if (op.mode == LoadSceneMode::Single) {
        // Collected first, since unloading may change the list being walked. The kept scene and
        // the new one are left out.
        std::vector<Scene*> old;
        for (auto& s : world.Scenes())
            if (s.get() != &world.KeptScene() && s.get() != op.scene) old.push_back(s.get());
        for (Scene* s : old)
            world.UnloadScene(*s);
    }
    if (op.mode == LoadSceneMode::Single || !world.ActiveScene()) world.SetActiveScene(op.scene);
    world.Place(op.roots);
    op.scene->IsLoaded = true;
    op.stage = AsyncOperation::Stage::Done;
    op.progress = 1.0f;
    op.done = true;
    Scene& scene = *op.scene;
    Log("SCENE: loaded '" + scene.Name + "' (" + std::to_string(op.roots.size()) + " root objects)");
    engine.NotifySceneLoaded(scene);
    // A copy, because a listener may change SceneLoaded while it runs. The engine is told first,
    // then these listeners, then the operation's own callbacks.
    auto listeners = SceneLoaded;
    for (auto& l : listeners)
        l(scene, op.mode);
    auto callbacks = std::move(op.Completed);
    for (auto& c : callbacks)
        c(op);
}

void SceneManager::UnloadScene(const std::string& name) {
    if (Scene* s = GetSceneByName(name)) engine.GetWorld().UnloadScene(*s);
}

GameObject* SceneManager::Instantiate(const std::string& templateName, Transform* parent) {
    LoadContext ctx;
    ctx.SetAssets(&engine.Assets());
    // The active scene is passed only when there is no parent.
    GameObject* go = SceneLoader(engine.GetWorld(), engine.Assets())
                         .InstantiateTemplate(templateName, parent, parent ? nullptr : GetActiveScene(), ctx);
    if (!go) {
        LogError("SCENE: cannot instantiate template '" + templateName + "'");
        for (const std::string& e : ctx.Errors())
            LogError("SCENE: " + e);
        return nullptr;
    }
    // A root named "Ball" becomes "Ball(Clone)".
    go->SetName(go->Name() + "(Clone)");
    return go;
}

GameObject* SceneManager::Instantiate(GameObject& original, Transform* parent) {
    return SceneLoader(engine.GetWorld(), engine.Assets())
        .Clone(original, parent, parent ? nullptr : GetActiveScene());
}

// Follows the same read, build and deferred steps as a real load but stops before activation.
// Errors collect in a local context tied to the scene's path and are handed to ctx at the end,
// also when the file could not be read.
void SceneManager::Validate(const std::string& name, LoadContext& ctx) {
    // A separate world: nothing wakes, nothing touches the running game.
    World scratch(&engine);
    SceneLoader loader(scratch, engine.Assets());
    LoadContext local(engine.Assets().PathOf("scenes", name));
    local.SetAssets(&engine.Assets());
    const Json* scene = engine.Assets().LoadJson("scenes", name, local);
    const Json* objects = scene ? SceneLoader::SceneObjects(*scene, local) : nullptr;
    std::vector<GameObject*> roots;
    if (objects) {
        Scene& s = scratch.CreateScene(name);
        for (const Json& desc : *objects)
            if (GameObject* go = loader.Build(desc, nullptr, &s, local)) {
                roots.push_back(go);
                local.CurrentScope()->Roots.push_back(go);
            }
        local.RunDeferred();
    }
    loader.Discard(roots);
    for (const std::string& e : local.Errors())
        ctx.Error(e);
}

} // namespace platform
