#pragma once
// GameObject: a named, tagged node that owns its transform and components. Objects are
// created and owned by a World; game code holds them through Ref<GameObject>.

#include "platform/object/Component.hpp"
#include "platform/object/Transform.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Scene;

class GameObject : public Object {
  public:
    explicit GameObject(World& world, std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& ObjectName() const override { return name; }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(const std::string& t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value < 0 ? 0 : (value > 31 ? 31 : value); }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    // True from the start of its destruction: hooks that would move or switch objects of a
    // tree being torn down leave them alone.
    bool IsBeingDestroyed() const { return destroying; }

    Transform& transform() { return *transformPtr; }
    const Transform& transform() const { return *transformPtr; }
    World& world() const { return *worldPtr; }
    Scene* GetScene() const;
    // Path from the scene root, "Root/Child/Leaf".
    std::string Path() const;

    template <class T, class... Args> T& AddComponent(Args&&... args);
    // Adds an already constructed component (the registry's factories use this).
    Component& AddComponentRaw(std::unique_ptr<Component> component, const TypeDesc* type,
                               std::uint32_t hooks);

    template <class T> T* GetComponent() const {
        for (auto& c : components)
            if (T* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (T* t = c->template As<T>()) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(const std::string& typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

  private:
    friend class World;
    friend class Transform;
    friend class SceneLoader;
    void RefreshActive(bool parentActive, std::vector<GameObject*>& changed);

    World* worldPtr;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false; // set by the world once the object is placed
    bool placed = false;            // the world has run its lifecycle entry for this object
    bool destroying = false;
    Scene* scene = nullptr; // meaningful on roots; children ask their root
    std::size_t ownerIndex = 0;
    Transform* transformPtr = nullptr;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transformPtr->Children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    GetComponents<T>(out);
    for (Transform* child : transformPtr->Children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transformPtr; t; t = t->Parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AddComponentRaw(std::move(component), nullptr, HooksOf<T>());
    return ref;
}

} // namespace platform
