#pragma once
// The one live manager of a type, found lazily.
//
// Instance() returns the claimed instance; when that is empty (never set, or its object has
// been destroyed, as after the play scene reloads) it searches the loaded scenes for an
// active object with a component of the type, stores what it found and returns it (null when
// there is none). Claim() stores the caller only when nothing live is stored: a manager calls
// it at creation. Managers that must not search use Claimed() instead of Instance().

#include "platform/object/Ref.hpp"
#include "platform/object/World.hpp"
#include "platform/runtime/Engine.hpp"

namespace Nook {

template <class T> class SingleInstance {
  public:
    static T* Instance() {
        if (!_Instance) {
            platform::Engine* engine = platform::Engine::CurrentOrNull();
            _Instance = engine ? engine->GetWorld().template FindObjectOfType<T>() : nullptr;
        }
        return _Instance.Get();
    }
    // The stored instance, without a search.
    static T* Claimed() { return _Instance.Get(); }
    static void Claim(T* self) {
        if (!_Instance) _Instance = self;
    }
    static void ResetInstance() { _Instance = nullptr; }

  protected:
    static inline platform::Ref<T> _Instance;
};

} // namespace Nook
