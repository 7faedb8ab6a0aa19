#pragma once
// FieldCodec<T>: how a field of type T is read from a scene file. Every problem is reported
// through the LoadContext with the value's position; the field keeps its default then.

#include "platform/object/GameObject.hpp"
#include "platform/object/Ref.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace platform {

std::string DescribeJsonType(const Json& j);
void ReportWrongType(LoadContext& ctx, const char* expected, const Json& got);
std::string TypeNameOf(const std::type_info& type);
// Loads the named fields of `desc` from the object `j` into `object`.
void LoadFields(const TypeDesc& desc, void* object, const Json& j, LoadContext& ctx);

// An enum may name its values for content files by specialising this.
template <class E> struct EnumNames {
    static constexpr const char* const* Names = nullptr;
    static constexpr int Count = 0;
};

template <> struct FieldCodec<bool> {
    static void Load(bool& out, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ReportWrongType(ctx, "a boolean", j);
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer())
            out = static_cast<T>(j.get<long long>());
        else
            ReportWrongType(ctx, "an integer", j);
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int>());
            return;
        }
        if (j.is_string() && EnumNames<T>::Names) {
            const std::string s = j.get<std::string>();
            for (int i = 0; i < EnumNames<T>::Count; ++i)
                if (s == EnumNames<T>::Names[i]) {
                    out = static_cast<T>(i);
                    return;
                }
            ctx.Error("unknown value '" + s + "'");
            return;
        }
        ReportWrongType(ctx, "an enumeration value", j);
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (j.is_number())
            out = static_cast<T>(j.get<double>());
        else
            ReportWrongType(ctx, "a number", j);
    }
};

template <> struct FieldCodec<std::string> {
    static void Load(std::string& out, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            ReportWrongType(ctx, "a text", j);
    }
};

bool LoadFloats(float* out, int n, const Json& j, LoadContext& ctx);

template <int N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static void Load(glm::vec<N, float, glm::defaultp>& out, const Json& j, LoadContext& ctx) {
        float v[4];
        if (LoadFloats(v, N, j, ctx))
            for (int i = 0; i < N; ++i)
                out[i] = v[i];
    }
};

// Rotations: three Euler angles in degrees, or a quaternion {"x","y","z","w"}.
template <> struct FieldCodec<glm::quat> {
    static void Load(glm::quat& out, const Json& j, LoadContext& ctx);
};

// References name an object by path from the scene root ("Root/Child"); null is none.
GameObject* ResolveReferencePath(const Json& j, LoadContext& ctx, std::string& path);

template <> struct FieldCodec<Ref<GameObject>> {
    static void Load(Ref<GameObject>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return ReportWrongType(ctx, "an object path", j);
        ctx.Defer([&out, j](LoadContext& c) {
            std::string path;
            out = ResolveReferencePath(j, c, path);
        });
    }
};

template <class C> struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void Load(Ref<C>& out, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) return ReportWrongType(ctx, "an object path", j);
        ctx.Defer([&out, j](LoadContext& c) {
            std::string path;
            GameObject* go = ResolveReferencePath(j, c, path);
            if (!go) return;
            if constexpr (std::is_same_v<C, Transform>) {
                out = &go->transform();
            } else {
                C* component = go->GetComponent<C>();
                if (!component) c.Error("object '" + path + "' has no component " + TypeNameOf(typeid(C)));
                out = component;
            }
        });
    }
};

template <class E> struct FieldCodec<std::vector<E>> {
    static void Load(std::vector<E>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ReportWrongType(ctx, "a list", j);
        // Sized once: deferred references point into the elements.
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            LoadScope at(ctx, "[" + std::to_string(i) + "]");
            FieldCodec<E>::Load(out[i], j[i], ctx);
        }
    }
};

template <class T>
concept DescribedStruct = !std::is_base_of_v<Component, T> && requires(TypeInfo<T> & t) {
    T::Describe(t);
};

template <DescribedStruct T> struct FieldCodec<T> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) return ReportWrongType(ctx, "an object", j);
        LoadFields(TypeRegistry::Global().Struct<T>(), &out, j, ctx);
    }
};

} // namespace platform
