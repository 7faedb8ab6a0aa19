/*
 * Builds object trees from JSON descriptions or from live objects and hands them to the world
 * unplaced, with placing as a separate last step. Build recurses through children and passes
 * descriptions with a "template" to BuildTemplateInstance, which calls Build again on the
 * template's file and then lays the placement's keys, components, children and overrides over the
 * result. Problems are collected in the LoadContext while building goes on, so a returned object
 * does not prove success: callers of Build must run the deferred references, check the context,
 * and then either place or discard the roots. `expanding` holds the templates now being built and
 * stops them from nesting in themselves.
 */
#include "platform/scene/SceneLoader.hpp"

#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include "platform/log/Log.hpp"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

// The outermost description has depth 0, so depth 64 is built and 65 refused. A template placement
// uses up a level of its own, because the template's root is built one deeper than the placement.
constexpr int MaxDepth = 64;

// Shared by plain objects and template placements; a new object key must be added here as well, or
// it is reported as unknown.
const std::set<std::string> ObjectKeys = {"name",     "tag",      "layer",    "active",
                                          "position", "rotation", "scale",    "components",
                                          "children", "template", "overrides"};

// True means that the key exists and holds a text, so the caller may read it without a further
// check. A missing key gives false silently, a wrong type gives false with a message.
bool CheckString(const Json& desc, const char* key, LoadContext& ctx) {
    if (!desc.contains(key)) return false;
    if (desc[key].is_string()) return true;
    LoadScope at(ctx, std::string("'") + key + "'");
    ReportWrongType(ctx, "a text", desc[key]);
    return false;
}

} // namespace

// The result points into `scene` and lives no longer than it. Unknown keys are reported without
// stopping, so a list can come back although the context holds errors.
const Json* SceneLoader::SceneObjects(const Json& scene, LoadContext& ctx) {
    if (!scene.is_object()) {
        ReportWrongType(ctx, "a scene object {\"objects\": [...]}", scene);
        return nullptr;
    }
    for (auto it = scene.begin(); it != scene.end(); ++it)
        if (it.key() != "objects" && it.key() != "settings")
            ctx.Error("unknown scene key '" + it.key() + "'");
    if (!scene.contains("objects")) {
        ctx.Error("a scene needs an \"objects\" list");
        return nullptr;
    }
    if (!scene["objects"].is_array()) {
        ReportWrongType(ctx, "an \"objects\" list", scene["objects"]);
        return nullptr;
    }
    return &scene["objects"];
}

// Touches only what the description mentions. On a template instance it runs a second time with
// the placement's keys, and whatever the placement leaves out keeps the template's value.
void SceneLoader::ApplyObjectKeys(GameObject& go, const Json& desc, LoadContext& ctx) {
    if (CheckString(desc, "tag", ctx)) go.SetTag(desc["tag"].get<std::string>());
    if (desc.contains("layer")) {
        LoadScope at(ctx, "'layer'");
        int layer = go.Layer();
        FieldCodec<int>::Load(layer, desc["layer"], ctx);
        // An out-of-range layer is reported and the object keeps the one it had.
        if (layer < 0 || layer > 31)
            ctx.Error("layer must be 0 to 31");
        else
            go.SetLayer(layer);
    }
    if (desc.contains("active")) {
        LoadScope at(ctx, "'active'");
        bool active = true;
        FieldCodec<bool>::Load(active, desc["active"], ctx);
        go.activeSelf = active;
    }
    Transform& t = go.transform();
    if (desc.contains("position")) {
        LoadScope at(ctx, "'position'");
        glm::vec3 p = t.LocalPosition();
        FieldCodec<glm::vec3>::Load(p, desc["position"], ctx);
        t.SetLocalPosition(p);
    }
    if (desc.contains("rotation")) {
        LoadScope at(ctx, "'rotation'");
        glm::quat r = t.LocalRotation();
        FieldCodec<glm::quat>::Load(r, desc["rotation"], ctx);
        t.SetLocalRotation(r);
    }
    if (desc.contains("scale")) {
        LoadScope at(ctx, "'scale'");
        glm::vec3 s = t.LocalScale();
        FieldCodec<glm::vec3>::Load(s, desc["scale"], ctx);
        t.SetLocalScale(s);
    }
}

// A component that cannot be made is reported and skipped, and the loop goes on, so one pass finds
// the problems of the later ones too.
void SceneLoader::BuildComponents(GameObject& go, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) return ReportWrongType(ctx, "a \"components\" list", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            // Without a usable type name, the position in the list is the only way to say which
            // component is meant.
            LoadScope at(ctx, "component " + std::to_string(i));
            ctx.Error("a component needs a \"type\" name");
            continue;
        }
        const std::string typeName = c["type"].get<std::string>();
        LoadScope at(ctx, "component '" + typeName + "'");
        const TypeDesc* type = TypeRegistry::Global().Find(typeName);
        if (!type || !type->IsComponent) {
            ctx.Error("unknown component type '" + typeName + "'");
            continue;
        }
        if (!type->Create) {
            ctx.Error("component type '" + typeName + "' cannot be created from content");
            continue;
        }
        // The object already has its transform, which ApplyObjectKeys fills; a second one must not
        // be added.
        if (typeName == "Transform") {
            ctx.Error("the transform is set with \"position\", \"rotation\" and \"scale\"");
            continue;
        }
        Component& component = go.AddComponentRaw(type->Create(), type, type->Hooks);
        if (c.contains("enabled")) {
            bool enabled = true;
            LoadScope f(ctx, "field 'enabled'");
            FieldCodec<bool>::Load(enabled, c["enabled"], ctx);
            // Only a Behaviour can be switched off; for other components the value is read but has
            // no effect.
            if (auto* b = dynamic_cast<Behaviour*>(&component)) b->SetEnabled(enabled);
        }
        // dynamic_cast to void* yields the start of the complete object. The Component part may
        // sit at another address in a type with several bases, and field loading needs the address
        // of the type itself.
        LoadFields(*type, dynamic_cast<void*>(&component), c, ctx);
    }
}

// Null means that this object was not built. Problems in its keys, components or children still
// return the object, with the errors in `ctx`.
GameObject* SceneLoader::Build(const Json& desc, Transform* parent, Scene* scene, LoadContext& ctx,
                               int depth) {
    if (!desc.is_object()) {
        ReportWrongType(ctx, "an object description", desc);
        return nullptr;
    }
    if (depth > MaxDepth) {
        ctx.Error("objects nest more than " + std::to_string(MaxDepth) + " deep");
        return nullptr;
    }
    // Branches off before the object is counted: the template's root is counted when the nested
    // Build creates it, so an instance is not charged twice.
    if (desc.contains("template")) return BuildTemplateInstance(desc, parent, scene, ctx, depth);
    if (!ctx.CountObject()) return nullptr;

    std::string name = "GameObject";
    if (CheckString(desc, "name", ctx)) name = desc["name"].get<std::string>();
    LoadScope at(ctx, name, true);
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!ObjectKeys.count(it.key())) ctx.Error("unknown key '" + it.key() + "'");
    if (desc.contains("overrides")) ctx.Error("\"overrides\" only applies to template instances");

    GameObject& go = world.CreateUnplaced(name, parent, scene);
    ApplyObjectKeys(go, desc, ctx);
    if (desc.contains("components")) BuildComponents(go, desc["components"], ctx);
    if (desc.contains("children")) {
        const Json& children = desc["children"];
        if (!children.is_array()) {
            ReportWrongType(ctx, "a \"children\" list", children);
        } else {
            // The result is ignored on purpose: a child that fails does not keep its siblings from
            // being built and checked, and its errors are already in `ctx`.
            for (const Json& child : children)
                Build(child, &go.transform(), scene, ctx, depth + 1);
        }
    }
    return &go;
}

// The template is built and its references resolved first, in a context of its own; then the
// placement is applied in the caller's context, so that names used in the placement resolve in the
// surrounding scope.
GameObject* SceneLoader::BuildTemplateInstance(const Json& placement, Transform* parent, Scene* scene,
                                               LoadContext& ctx, int depth) {
    if (!CheckString(placement, "template", ctx)) return nullptr;
    const std::string templateName = placement["template"].get<std::string>();
    const bool named = CheckString(placement, "name", ctx);
    const std::string shownName = named ? placement["name"].get<std::string>() : templateName;
    LoadScope at(ctx, shownName, true);
    // A template that places itself, directly or through others, would expand for ever.
    if (std::find(expanding.begin(), expanding.end(), templateName) != expanding.end()) {
        std::string chain;
        // Starts at the earlier use of the same template. With X, A, B being expanded and A placed
        // again, the message shows "A -> B -> A" and leaves out X.
        for (auto it = std::find(expanding.begin(), expanding.end(), templateName); it != expanding.end();
             ++it)
            chain += *it + " -> ";
        ctx.Error("template '" + templateName + "' places itself (" + chain + templateName + ")");
        return nullptr;
    }
    const Json* tpl = assets.LoadJson("templates", templateName, ctx);
    if (!tpl) return nullptr;

    // The template's own references resolve inside the instance, by the template's names.
    auto inner = std::make_shared<LoadContext::ScopeData>();
    GameObject* root = nullptr;
    {
        // Messages inside the template name the template file and its own paths.
        LoadContext sub(assets.PathOf("templates", templateName));
        sub.SetAssets(ctx.Assets());
        sub.SetScope(inner);
        // Objects inside templates draw on the caller's count; with a fresh one per template,
        // nested templates could multiply past the limit.
        sub.ShareBudget(ctx);
        expanding.push_back(templateName);
        root = Build(*tpl, parent, scene, sub, depth + 1);
        // Popped before the placement's children are built, so a placement of a template may hold
        // another instance of that template as its child.
        expanding.pop_back();
        // The scope must know its root before RunDeferred looks names up in it. The alias keeps
        // the template's own root name, since the placement may rename the root further down.
        if (root) {
            inner->Roots = {root};
            inner->RootAlias = root->Name();
        }
        sub.RunDeferred();
        for (const std::string& e : sub.Errors())
            ctx.Error("in template '" + templateName + "': " + e);
    }
    if (!root) return nullptr;

    for (auto it = placement.begin(); it != placement.end(); ++it)
        if (!ObjectKeys.count(it.key())) ctx.Error("unknown key '" + it.key() + "'");
    // Without a "name" in the placement, the root keeps the name from the template; the template's
    // file name serves for messages only.
    if (named) root->SetName(shownName);
    ApplyObjectKeys(*root, placement, ctx);
    if (placement.contains("components")) BuildComponents(*root, placement["components"], ctx);
    if (placement.contains("children")) {
        const Json& children = placement["children"];
        if (!children.is_array()) {
            ReportWrongType(ctx, "a \"children\" list", children);
        } else {
            for (const Json& child : children)
                Build(child, &root->transform(), scene, ctx, depth + 1);
        }
    }
    // Applied last, so paths are searched with the placement's own components and children already
    // there.
    if (placement.contains("overrides")) ApplyOverrides(*root, templateName, placement["overrides"], ctx);
    return root;
}

void SceneLoader::ApplyOverrides(GameObject& root, const std::string& templateName, const Json& overrides,
                                 LoadContext& ctx) {
    if (!overrides.is_array()) return ReportWrongType(ctx, "an \"overrides\" list", overrides);
    // A field set twice would be loaded twice: the second load of a list would free the
    // elements that references of the first still point into.
    std::set<std::pair<const Component*, std::string>> set;
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        const Json& o = overrides[i];
        LoadScope oi(ctx, "override " + std::to_string(i));
        if (!o.is_object() || !o.contains("component") || !o["component"].is_string() ||
            !o.contains("fields") || !o["fields"].is_object()) {
            ctx.Error("an override needs {\"path\", \"component\", \"fields\"}");
            continue;
        }
        // Collects all unknown keys of this override before giving up on it, instead of stopping
        // at the first.
        bool keysOk = true;
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key() != "path" && it.key() != "component" && it.key() != "fields") {
                ctx.Error("unknown key '" + it.key() + "'");
                keysOk = false;
            }
        if (o.contains("path") && !o["path"].is_string()) {
            LoadScope p(ctx, "'path'");
            ReportWrongType(ctx, "a path in the template", o["path"]);
            continue;
        }
        if (!keysOk) continue;
        const std::string path = o.contains("path") ? o["path"].get<std::string>() : "";
        Transform* target = root.transform().Find(path);
        if (!target) {
            ctx.Error("override path '" + path + "' is not in template '" + templateName + "'");
            continue;
        }
        const std::string typeName = o["component"].get<std::string>();
        Component* c = target->gameObject().GetComponentByTypeName(typeName);
        if (!c) {
            ctx.Error("override: '" + path + "' has no component " + typeName);
            continue;
        }
        LoadScope oc(ctx, "override '" + typeName + "'");
        // The set spans the whole list, so two entries for one component also clash. If override 0
        // sets "speed" and override 1 sets "speed" and "range", override 1 is dropped entirely,
        // "range" included.
        bool twice = false;
        for (auto it = o["fields"].begin(); it != o["fields"].end(); ++it)
            if (!set.insert({c, it.key()}).second) {
                ctx.Error("field '" + it.key() + "' is overridden twice");
                twice = true;
            }
        if (!twice) LoadFields(*c->Type(), dynamic_cast<void*>(c), o["fields"], ctx);
    }
}

void SceneLoader::Discard(const std::vector<GameObject*>& roots) {
    // Null entries are allowed, as Build returns null for objects it could not make.
    for (GameObject* go : roots)
        if (go) world.DestroyImmediate(go);
}

// Wraps the name in a minimal placement, so it takes the same route as a template placed in a
// scene. The context's scope is replaced by a fresh one, so a caller must not count on the scope
// it had set.
GameObject* SceneLoader::InstantiateTemplate(const std::string& name, Transform* parent, Scene* scene,
                                             LoadContext& ctx) {
    Json placement = {{"template", name}};
    ctx.SetScope(std::make_shared<LoadContext::ScopeData>());
    GameObject* root = Build(placement, parent, scene, ctx);
    // Resolving references can add errors, so it has to come before the check. A root can exist
    // despite errors and is then destroyed without having been placed.
    ctx.RunDeferred();
    if (ctx.Failed()) {
        if (root) Discard({root});
        return nullptr;
    }
    world.Place({root});
    return root;
}

// Copies local values from the top down and leaves the tree unplaced. Components are duplicated by
// their type's Clone, not reloaded from JSON, so the copy takes over what that function carries
// from the live state.
GameObject* SceneLoader::CloneTree(GameObject& original, Transform* parent, Scene* scene) {
    GameObject& copy = world.CreateUnplaced(original.Name(), parent, scene);
    copy.SetTag(original.Tag());
    copy.SetLayer(original.Layer());
    copy.activeSelf = original.ActiveSelf();
    copy.transform().SetLocalPose(original.transform().LocalPosition(), original.transform().LocalRotation());
    copy.transform().SetLocalScale(original.transform().LocalScale());
    for (auto& c : original.Components()) {
        // CreateUnplaced has given the copy its own transform, and the pose was copied above.
        if (dynamic_cast<Transform*>(c.get())) continue;
        const TypeDesc* type = c->Type();
        if (!type || !type->Clone) {
            LogWarning("Instantiate: component " + (type ? type->Name : std::string("?")) + " of '" +
                       original.Name() + "' cannot be copied; the copy goes without it");
            continue;
        }
        copy.AddComponentRaw(type->Clone(*c), type, type->Hooks);
    }
    for (Transform* child : original.transform().Children())
        CloneTree(child->gameObject(), &copy.transform(), scene);
    return &copy;
}

// Only the top object gets the suffix; its descendants keep their names.
GameObject* SceneLoader::Clone(GameObject& original, Transform* parent, Scene* scene) {
    GameObject* copy = CloneTree(original, parent, scene);
    copy->SetName(original.Name() + "(Clone)");
    // CloneTree copied the local pose, which would shift the copy when the original has a parent
    // and the copy has none. An original at local (1,0,0) under an unrotated, unscaled parent at
    // (10,0,0) gives a copy at (11,0,0), not (1,0,0). The scale stays the local one. With a parent
    // given, the local pose is kept relative to it.
    if (!parent)
        copy->transform().SetPositionAndRotation(original.transform().Position(),
                                                 original.transform().Rotation());
    // Placed after name and pose are final, so that Awake and OnEnable see them.
    world.Place({copy});
    return copy;
}

} // namespace platform
