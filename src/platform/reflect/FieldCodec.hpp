#pragma once
// FieldCodec<T>: how a field of type T is read from a scene file. Every problem is reported
// through the LoadContext with the value's position; the field keeps its default then.

#include "platform/object/GameObject.hpp"
#include "platform/object/Ref.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace platform {

std::string DescribeJsonType(const Json& j);
void ReportWrongType(LoadContext& ctx, const char* expected, const Json& got);
std::string TypeNameOf(const std::type_info& type);
// Reports a name that is not a sound of the content folder (content/sounds/NAME.wav); an
// empty name is none and passes.
void CheckSoundName(const std::string& name, LoadContext& ctx);
// Loads the named fields of `desc` from the object `j` into `object`.
void LoadFields(const TypeDesc& desc, void* object, const Json& j, LoadContext& ctx);

// An enum may name its values for content files by specialising this.
template <class E> struct EnumNames {
    static constexpr const char* const* Names = nullptr;
    static constexpr int Count = 0;
};
// "one of A, B, C (0 to 2)" for messages.
std::string EnumChoices(const char* const* names, int count);

template <> struct FieldCodec<bool> {
    static void Load(bool& out, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            ReportWrongType(ctx, "a boolean", j);
    }
};

// Numbers beyond what the field's type holds are load errors, never wrapped or made infinite.
// ReadInteger reads a JSON integer within [lo, hi]; ReadNumber a finite number within float range.
bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out, LoadContext& ctx);
bool ReadNumber(const Json& j, double& out, LoadContext& ctx, bool single = true);

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) return ReportWrongType(ctx, "an integer", j);
        long long v = 0;
        if (ReadInteger(j, static_cast<long long>(std::numeric_limits<T>::min()),
                        static_cast<unsigned long long>(std::numeric_limits<T>::max()), v, ctx))
            out = static_cast<T>(v);
    }
};

// Enumerations are read by name or by number, and the number must be one of the values.
template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static_assert(EnumNames<T>::Count > 0, "an enum field needs EnumNames<E> so content can be checked");
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer()) {
            constexpr auto count = static_cast<unsigned long long>(EnumNames<T>::Count);
            const bool fits =
                j.is_number_unsigned()
                    ? j.get<unsigned long long>() < count
                    : j.get<long long>() >= 0 && static_cast<unsigned long long>(j.get<long long>()) < count;
            if (fits) {
                out = static_cast<T>(j.get<long long>());
                return;
            }
            ctx.Error("value " + j.dump() + " is not " +
                      EnumChoices(EnumNames<T>::Names, EnumNames<T>::Count));
            return;
        }
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (int i = 0; i < EnumNames<T>::Count; ++i)
                if (s == EnumNames<T>::Names[i]) {
                    out = static_cast<T>(i);
                    return;
                }
            ctx.Error("unknown value '" + s + "', expected " +
                      EnumChoices(EnumNames<T>::Names, EnumNames<T>::Count));
            return;
        }
        ReportWrongType(ctx, "an enumeration value", j);
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& out, const Json& j, LoadContext& ctx) {
        if (!j.is_number()) return ReportWrongType(ctx, "a number", j);
        double v = 0.0;
        if (ReadNumber(j, v, ctx, std::is_same_v<T, float>)) out = static_cast<T>(v);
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
