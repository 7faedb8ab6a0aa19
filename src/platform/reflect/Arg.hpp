/*
 * A tagged value: Kind tells which field counts, and the others keep their defaults. The Of
 * overloads set tag and field together, so the C++ type of the argument picks the kind; a default
 * Arg has kind None.
 */
#pragma once
// Arg: one stored argument of an authored call (event lists, timeline signals, buttons).

#include "platform/object/Component.hpp"
#include "platform/object/Ref.hpp"

#include <glm/glm.hpp>

#include <string>

namespace platform {

class GameObject;

enum class ArgKind { None, Bool, Int, Float, String, Vector, Object, Component };

const char* ArgKindName(ArgKind kind);

struct Arg {
    ArgKind Kind = ArgKind::None;
    bool Bool = false;
    int Int = 0;
    float Float = 0.0f;
    std::string String;
    glm::vec3 Vector{0.0f};
    Ref<GameObject> ObjectRef;
    Ref<Component> ComponentRef;

    static Arg Of(bool v) {
        Arg a;
        a.Kind = ArgKind::Bool;
        a.Bool = v;
        return a;
    }
    static Arg Of(int v) {
        Arg a;
        a.Kind = ArgKind::Int;
        a.Int = v;
        return a;
    }
    static Arg Of(float v) {
        Arg a;
        a.Kind = ArgKind::Float;
        a.Float = v;
        return a;
    }
    static Arg Of(std::string v) {
        Arg a;
        a.Kind = ArgKind::String;
        a.String = std::move(v);
        return a;
    }
    // Without this overload a string literal would pick Of(bool), since pointer to bool is a
    // built-in conversion and ranks above the one to std::string: Of("go") would store true.
    static Arg Of(const char* v) { return Of(std::string(v)); }
    static Arg Of(const glm::vec3& v) {
        Arg a;
        a.Kind = ArgKind::Vector;
        a.Vector = v;
        return a;
    }
    static Arg Of(GameObject* v);
    static Arg Of(Component* v) {
        Arg a;
        a.Kind = ArgKind::Component;
        a.ComponentRef = v;
        return a;
    }
};

} // namespace platform
