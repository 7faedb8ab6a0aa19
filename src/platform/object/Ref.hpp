#pragma once
// Ref<T>: the non-owning reference used by every field and look-up. It reads as empty once
// its object has been destroyed, so game code tests it instead of tracking lifetimes.

#include "platform/object/Object.hpp"

#include <type_traits>

namespace platform {

template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object), id(object ? object->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Null once the object is gone.
    T* Get() const { return ptr && ObjectRegistry::IsAlive(id) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // True when the reference was set to an object that has since died.
    bool IsDangling() const { return ptr && !ObjectRegistry::IsAlive(id); }
    void Reset() { *this = Ref(); }
    ObjectId Id() const { return id; }

  private:
    T* ptr = nullptr;
    ObjectId id{};
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };

} // namespace platform
