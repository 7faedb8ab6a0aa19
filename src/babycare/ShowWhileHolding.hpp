#pragma once
// ShowWhileHolding: keeps the drop button on screen only while the mother has something in
// her hands to drop.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"

// Shows `Target` while the hands hold an item or the baby, and hides it otherwise (free
// hands, or an item that a station has taken and is still working on). It lives on an object
// that stays active, since it switches its target's object.
class ShowWhileHolding : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> Target;

    static void Describe(platform::TypeInfo<ShowWhileHolding>& t);
    void LateUpdate() override;
    static bool HasSomethingToDrop();
};
