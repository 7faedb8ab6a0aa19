/*
 * Stored integer flags and lookups of ad objects in the running engine, written so that callers
 * need no checks of their own. Each lookup starts from the current engine and gives null or false
 * when there is none. The helpers that change an object go through these lookups first, so a
 * missing object turns them into no-ops. Nothing is cached here: flags and objects are looked up
 * afresh on each call.
 */
#include "ads/AdFlags.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/Transform.hpp"
#include "platform/object/World.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"

namespace ads {

int Flag(const std::string& key) {
    return platform::Prefs::Global().GetInt(key);
}

void SetFlag(const std::string& key, int value) {
    platform::Prefs::Global().SetInt(key, value);
}

bool Amazon() {
    return Flag("AmazonAds") != 0;
}

platform::GameObject* Named(const std::string& name) {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (!engine) return nullptr;
    platform::World& world = engine->GetWorld();
    platform::GameObject* found = nullptr;
    // A banner being rebuilt has its old copy waiting for the end of the frame: skip it.
    world.Walk(false, [&](platform::GameObject& go) {
        if (go.Name() == name && !world.IsPendingDestroy(go)) found = &go;
        // Returning false ends the walk, so the first match in walk order wins when several
        // objects share the name.
        return found == nullptr;
    });
    return found;
}

platform::GameObject* Child(platform::GameObject* parent, int i) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge index.
    if (!parent || i < 0) return nullptr;
    platform::Transform* t = parent->transform().GetChild(static_cast<std::size_t>(i));
    return t ? &t->gameObject() : nullptr;
}

void SetChildActive(platform::GameObject* parent, int i, bool active) {
    if (platform::GameObject* child = Child(parent, i)) child->SetActive(active);
}

platform::GameObject* Banner() {
    return Named("Ban(Clone)");
}

platform::Canvas* CanvasOf(platform::GameObject* object) {
    // The search begins at the object itself, so its own canvas wins over a parent's; a null
    // object skips the loop.
    for (platform::Transform* t = object ? &object->transform() : nullptr; t; t = t->Parent())
        if (auto* canvas = t->gameObject().GetComponent<platform::Canvas>()) return canvas;
    return nullptr;
}

bool FirstSceneOpen() {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (!engine) return false;
    const platform::Scene* active = engine->Scenes().GetActiveScene();
    const auto& build = engine->Scenes().BuildScenes();
    // The empty test must come before front(), which is undefined on an empty list.
    return active && !build.empty() && active->Name == build.front();
}

platform::GameObject* Place(const std::string& templateName) {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    return engine ? engine->Scenes().Instantiate(templateName) : nullptr;
}

void DestroyNamed(const std::string& name) {
    if (platform::GameObject* go = Named(name)) go->world().Destroy(go);
}

void Guarded(const char* failure, const std::function<void()>& call) {
    // Catches whatever is thrown, not only std::exception. Work the call did before throwing is
    // not undone.
    try {
        call();
    } catch (...) {
        platform::Log(failure);
    }
}

} // namespace ads
