#pragma once
// Reflection: component types, their fields and their operations, by name.
//
// A type lists what scenes may set and call, next to its own class:
//
//   void GameManager::Describe(TypeInfo<GameManager>& t) {
//       t.Field("Player", &GameManager::Player);
//       t.Operation("SetControlls", &GameManager::SetControlls);
//   }
//
// and each folder's Register...Types() calls registry.Register<GameManager>("Nook::GameManager").
// Nothing registers itself: main and the test world call those functions.

#include "platform/reflect/Arg.hpp"
#include "platform/reflect/LoadContext.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace platform {

class AssetDatabase;
class Component;
class Object;

template <class T, class Enable = void> struct FieldCodec;

struct FieldDesc {
    std::string Name;
    std::function<void(void* object, const Json& value, LoadContext& ctx)> Load;
};

struct OperationDesc {
    std::string Name;
    int Arity = 0;
    ArgKind Kinds[2] = {ArgKind::None, ArgKind::None};
    // For component arguments: the parameter's component type.
    const std::type_info* ComponentTypes[2] = {nullptr, nullptr};
    bool (*AcceptsComponent[2])(Component*) = {nullptr, nullptr};

    // Calls the operation on `target` (of the registered type) with Arity arguments.
    void Invoke(Object* target, const Arg* args) const { Thunk(*this, target, args); }
    // The member function pointer, stored as bytes, and the typed thunk that calls it: one
    // indirect call less than a std::function on the hot path of event lists.
    void (*Thunk)(const OperationDesc&, Object*, const Arg*) = nullptr;
    alignas(void*) unsigned char Member[2 * sizeof(void*)] = {};
};

class TypeDesc {
  public:
    std::string Name;
    const std::type_info* Type = nullptr;
    const TypeDesc* Base = nullptr;
    bool IsComponent = false;
    std::uint32_t Hooks = 0;
    std::function<std::unique_ptr<Component>()> Create;
    std::function<std::unique_ptr<Component>(const Component&)> Clone; // empty: not copyable
    // For plain objects that content names by type but no game object owns (state machine
    // behaviours): empty for components and for types that cannot be default-constructed.
    std::function<std::unique_ptr<Object>()> CreateObject;
    std::function<bool(const Object&)> Matches; // dynamic type test
    // For data asset types: makes an empty one (empty for abstract types) and checks it once
    // its fields are loaded.
    std::function<std::shared_ptr<void>()> NewAsset;
    std::function<void(void*, LoadContext&)> AssetLoaded;
    // Converts a pointer to this type into one to its Base (null without a Base).
    void* (*ToBase)(void*) = nullptr;
    std::vector<FieldDesc> Fields;
    std::vector<OperationDesc> Operations;

    bool IsA(const TypeDesc& other) const;
    // The field of that name, own or inherited; `owner` gets the type that declares it.
    const FieldDesc* FindField(const std::string& name, const TypeDesc** owner = nullptr) const;
    // Converts `object`, a pointer to this type, into a pointer to `base` (which it IsA).
    void* Upcast(void* object, const TypeDesc& base) const;
    // Every operation of that name, own first, then inherited.
    void FindOperations(const std::string& name, std::vector<const OperationDesc*>& out) const;
};

template <class T> class TypeInfo;

class TypeRegistry {
  public:
    static TypeRegistry& Global();

    // Registers T under `name` and fills it from T::Describe when T has one. `Base`, when
    // given, lends its fields and operations. Registering the same name twice keeps the first.
    template <class T, class Base = void> TypeDesc& Register(const std::string& name);

    const TypeDesc* Find(const std::string& name) const;
    const TypeDesc* FindByType(const std::type_info& type) const;
    const TypeDesc* FindFor(const Object& object) const;
    const std::vector<std::unique_ptr<TypeDesc>>& All() const { return types; }

    // Plain data types (nested in fields) registered on first use.
    template <class T> const TypeDesc& Struct();

  private:
    TypeDesc& Add(const std::string& name, const std::type_info& type);
    std::vector<std::unique_ptr<TypeDesc>> types;
    std::unordered_map<std::string, TypeDesc*> byName;
    std::unordered_map<std::type_index, TypeDesc*> byType;
};

} // namespace platform

#include "platform/reflect/TypeInfo.hpp"
