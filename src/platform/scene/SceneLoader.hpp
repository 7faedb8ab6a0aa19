#pragma once
// SceneLoader: turns scene and template JSON into objects.
//
// Objects are built unplaced (no lifecycle calls), references are resolved once the whole
// file exists, and only a file without a single problem is placed (Awake, OnEnable). A file
// with problems leaves nothing behind and reports every problem it found.

#include "platform/object/World.hpp"
#include "platform/reflect/LoadContext.hpp"

#include <string>
#include <vector>

namespace platform {

class AssetDatabase;

class SceneLoader {
  public:
    SceneLoader(World& world, AssetDatabase& assets) : world(world), assets(assets) {}

    // The "objects" list of a scene file.
    static const Json* SceneObjects(const Json& scene, LoadContext& ctx);
    // Builds one object description (and its children) unplaced.
    GameObject* Build(const Json& desc, Transform* parent, Scene* scene, LoadContext& ctx, int depth = 0);
    // Builds, resolves and, when clean, places a template instance. Null on problems
    // (each reported to ctx).
    GameObject* InstantiateTemplate(const std::string& name, Transform* parent, Scene* scene,
                                    LoadContext& ctx);
    // Copies a live object tree; the copy's name gets the suffix "(Clone)".
    GameObject* Clone(GameObject& original, Transform* parent, Scene* scene);

    // Destroys a batch of unplaced objects after a failed load.
    void Discard(const std::vector<GameObject*>& roots);

  private:
    void BuildComponents(GameObject& go, const Json& list, LoadContext& ctx);
    void ApplyObjectKeys(GameObject& go, const Json& desc, LoadContext& ctx);
    GameObject* BuildTemplateInstance(const Json& placement, Transform* parent, Scene* scene,
                                      LoadContext& ctx, int depth);
    void ApplyOverrides(GameObject& root, const std::string& templateName, const Json& overrides,
                        LoadContext& ctx);
    GameObject* CloneTree(GameObject& original, Transform* parent, Scene* scene);

    World& world;
    AssetDatabase& assets;
    std::vector<std::string> expanding; // the templates being built, outermost first
};

} // namespace platform
