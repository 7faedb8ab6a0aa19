/*
 * Builds a game object around its transform, attaches further components, and works out which
 * objects are active. An object's own switch is activeSelf; activeInHierarchy also depends on its
 * ancestors and is recomputed down the tree by RefreshActive, while the World acts on the changes.
 */
#include "platform/object/GameObject.hpp"

#include "platform/object/World.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

GameObject::GameObject(World& world, std::string name_) : worldPtr(&world), name(std::move(name_)) {
    auto t = std::make_unique<Transform>();
    // Sets the fields AddComponentRaw would set, but without calling AttachComponent while the
    // object is still being built.
    t->owner = this;
    t->type = TypeRegistry::Global().FindByType(typeid(Transform));
    t->typeId = ComponentTypes::Of<Transform>();
    transformPtr = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Scene* GameObject::GetScene() const {
    const Transform* t = transformPtr;
    while (t->Parent())
        t = t->Parent();
    return t->gameObject().scene;
}

std::string GameObject::Path() const {
    std::string path = name;
    for (const Transform* t = transformPtr->Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    // Before placement only the wish is stored.
    if (!placed) return;
    worldPtr->RefreshActivity(*this);
}

void GameObject::RefreshActive(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && activeSelf;
    if (now != activeInHierarchy) {
        activeInHierarchy = now;
        // Parents enter the list before their children. An object that stays active is still
        // descended into, since a child below may have changed.
        changed.push_back(this);
    } else if (!now) {
        return; // an inactive subtree stays inactive below
    }
    for (Transform* c : transformPtr->Children())
        c->gameObject().RefreshActive(now, changed);
}

Component& GameObject::AddComponentRaw(std::unique_ptr<Component> component, const TypeDesc* type,
                                       std::uint32_t hooks) {
    Component& ref = *component;
    ref.owner = this;
    ref.type = type ? type : TypeRegistry::Global().FindByType(typeid(ref));
    // typeid on the reference gives the concrete class, not Component. Owner, type, id and hooks
    // are all set before AttachComponent hands the component to the world.
    ref.typeId = ComponentTypes::Of(typeid(ref));
    if (ref.IsBehaviour()) static_cast<Behaviour&>(ref).hooks = hooks;
    components.push_back(std::move(component));
    worldPtr->AttachComponent(*this, ref);
    return ref;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    const TypeDesc* wanted = TypeRegistry::Global().Find(typeName);
    if (!wanted) return nullptr;
    for (auto& c : components)
        if (c->Type() && c->Type()->IsA(*wanted)) return c.get();
    return nullptr;
}

} // namespace platform
