#pragma once
// Transient<T>: run-time state inside a component that a copy (Instantiate) must not take
// over: a copied joystick is not held by the finger that holds the original.

namespace platform {

template <class T> struct Transient {
    T Value{};

    Transient() = default;
    Transient(const Transient&) {}
    Transient& operator=(const Transient&) { return *this; }
    T* operator->() { return &Value; }
    const T* operator->() const { return &Value; }
};

} // namespace platform
