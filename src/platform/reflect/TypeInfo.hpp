/*
 * Turns C++ member pointers into the type-erased entries of a TypeDesc, so that content can load
 * fields and call operations by name. Register adds a descriptor, fills in its base link and
 * factories, then hands T::Describe a TypeInfo builder that appends fields and operations. Each
 * operation gets a captureless thunk that casts the target to T and converts its Arg values
 * through ArgTraits. The thunks check nothing at run time, so a caller has to match the target
 * type, Arity and argument kinds before Invoke.
 */
#pragma once
// TypeInfo<T>: the builder a type's Describe receives. Field loaders and operation invokers
// are generated here from member pointers.

#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <cstring>
#include <string>
#include <type_traits>

namespace platform {

namespace detail {

// The fallback of plain Component keeps ArgTraits::ComponentType well formed for arguments such as
// int, where it goes unused.
template <class D> struct ComponentOf { using Type = Component; };
template <class C> struct ComponentOf<C*> { using Type = C; };
template <class C> struct ComponentOf<Ref<C>> { using Type = C; };

template <class A> struct ArgTraits {
    using D = std::remove_cvref_t<A>;
    // The order of the tests matters: bool is also an integral type, and GameObject pointers have
    // to be caught before the general pointer branch, which insists on a Component base.
    static constexpr ArgKind Kind() {
        if constexpr (std::is_same_v<D, bool>)
            return ArgKind::Bool;
        else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>)
            return ArgKind::Int;
        else if constexpr (std::is_floating_point_v<D>)
            return ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string>)
            return ArgKind::String;
        else if constexpr (std::is_same_v<D, glm::vec3>)
            return ArgKind::Vector;
        else if constexpr (std::is_same_v<D, GameObject*> || std::is_same_v<D, Ref<GameObject>>)
            return ArgKind::Object;
        else if constexpr (std::is_pointer_v<D>) {
            static_assert(std::is_base_of_v<Component, std::remove_pointer_t<D>>,
                          "unsupported argument type");
            return ArgKind::Component;
        } else {
            static_assert(IsRef<D>::value, "unsupported argument type");
            return ArgKind::Component;
        }
    }
    using ComponentType = typename ComponentOf<D>::Type*;
    template <class C> static C* AsComponent(Component* c) { return c ? c->template As<C>() : nullptr; }
    // A null component is refused here, whereas Convert would pass it on as a null parameter.
    static bool Accepts(Component* c) {
        using C = std::remove_pointer_t<ComponentType>;
        return c && c->template As<C>() != nullptr;
    }
    // Texts are handed out by reference: a const std::string& parameter copies nothing.
    static decltype(auto) Convert(const Arg& a) {
        // Under decltype(auto), a plain return of a.String would deduce a value and copy it; the
        // cast yields a reference, which lasts only as long as the Arg. Further down, a
        // floating-point parameter also takes an Int argument, so 3 arrives as 3.0.
        if constexpr (std::is_same_v<D, std::string>)
            return static_cast<const std::string&>(a.String);
        else if constexpr (std::is_same_v<D, bool>)
            return a.Bool;
        else if constexpr (std::is_enum_v<D>)
            return static_cast<D>(a.Int);
        else if constexpr (std::is_integral_v<D>)
            return static_cast<D>(a.Int);
        else if constexpr (std::is_floating_point_v<D>)
            return static_cast<D>(a.Kind == ArgKind::Int ? a.Int : a.Float);
        else if constexpr (std::is_same_v<D, glm::vec3>)
            return a.Vector;
        else if constexpr (std::is_same_v<D, GameObject*>)
            return a.ObjectRef.Get();
        else if constexpr (std::is_same_v<D, Ref<GameObject>>)
            return a.ObjectRef;
        else if constexpr (std::is_pointer_v<D>)
            return AsComponent<std::remove_pointer_t<D>>(a.ComponentRef.Get());
        else
            return D(AsComponent<typename IsRef<D>::Target>(a.ComponentRef.Get()));
    }
};

// A Describe inherited from a base takes that base's TypeInfo and does not satisfy this for T.
// Such a type is registered without fields or operations of its own.
template <class T>
concept HasDescribe = requires(TypeInfo<T>& t) {
    T::Describe(t);
};

} // namespace detail

// Needed only while Describe runs: the stored lambdas capture member pointers, not the builder.
template <class T> class TypeInfo {
  public:
    explicit TypeInfo(TypeDesc& d) : desc(d) {}
    // Lets Describe set descriptor members that have no method here, such as NewAsset or
    // AssetLoaded.
    TypeDesc& Desc() { return desc; }

    // Owner is deduced apart from T because a pointer to an inherited member has the base's type.
    // The loader casts void* straight to T*, with no address adjustment, so the object passed in
    // must really be a pointer to T; for a field found on a base descriptor, Upcast comes first.
    template <class F, class Owner> TypeInfo& Field(const std::string& name, F Owner::*member) {
        desc.Fields.push_back({name, [member](void* object, const Json& value, LoadContext& ctx) {
                                   FieldCodec<F>::Load(static_cast<T*>(object)->*member, value, ctx);
                               }});
        return *this;
    }

    // A text, or a list of texts, naming sounds of content/sounds/ (empty: none); each name
    // is checked when the content loads.
    template <class F, class Owner> TypeInfo& SoundField(const std::string& name, F Owner::*member) {
        static_assert(std::is_same_v<F, std::string> || std::is_same_v<F, std::vector<std::string>>);
        desc.Fields.push_back({name, [member](void* object, const Json& value, LoadContext& ctx) {
                                   F& field = static_cast<T*>(object)->*member;
                                   FieldCodec<F>::Load(field, value, ctx);
                                   if constexpr (std::is_same_v<F, std::string>) {
                                       CheckSoundName(field, ctx);
                                   } else {
                                       for (std::size_t i = 0; i < field.size(); ++i) {
                                           // Lives for one iteration, so each name is checked
                                           // under its own index, the third one under "[2]".
                                           LoadScope at(ctx, "[" + std::to_string(i) + "]");
                                           CheckSoundName(field[i], ctx);
                                       }
                                   }
                               }});
        return *this;
    }

    // Takes the member function as a run-time value. Const member functions do not match this
    // signature, and whatever the operation returns is dropped.
    template <class R, class Owner, class... A>
    TypeInfo& Operation(const std::string& name, R (Owner::*fn)(A...)) {
        static_assert(sizeof...(A) <= 2, "operations take at most two arguments");
        OperationDesc op;
        op.Name = name;
        op.Arity = static_cast<int>(sizeof...(A));
        FillKinds<0, A...>(op);
        using Fn = R (Owner::*)(A...);
        static_assert(sizeof(Fn) <= sizeof(op.Member));
        // Thunk is a plain function pointer, so its lambda cannot capture fn. The bytes travel in
        // the descriptor instead, and Invoke hands the descriptor back to the thunk, which copies
        // them into a pointer of the same type Fn.
        std::memcpy(op.Member, &fn, sizeof(Fn));
        op.Thunk = [](const OperationDesc& d, Object* target, const Arg* args) {
            Fn f;
            std::memcpy(&f, d.Member, sizeof(Fn));
            Call(static_cast<T*>(target), f, args, std::index_sequence_for<A...>{});
        };
        desc.Operations.push_back(std::move(op));
        return *this;
    }

    // The same, with the member function fixed at compile time: the call inlines into its
    // thunk, one indirect call less per authored call. Prefer it in Describe.
    template <auto Fn> TypeInfo& Operation(const std::string& name) {
        OperationDesc op;
        op.Name = name;
        // Fn is passed twice: as a template argument to be called, and as a value from which
        // FillFixed deduces the parameter types. Member stays zeroed, since this thunk never reads
        // it.
        FillFixed<Fn>(op, Fn);
        desc.Operations.push_back(std::move(op));
        return *this;
    }

  private:
    template <auto Fn, class R, class Owner, class... A>
    static void FillFixed(OperationDesc& op, R (Owner::*)(A...)) {
        static_assert(sizeof...(A) <= 2, "operations take at most two arguments");
        op.Arity = static_cast<int>(sizeof...(A));
        FillKinds<0, A...>(op);
        op.Thunk = [](const OperationDesc&, Object* target, const Arg* args) {
            CallFixed<Fn, A...>(static_cast<T*>(target), args, std::index_sequence_for<A...>{});
        };
    }
    // Expands types and indices in step: for parameters (int, const std::string&) the call
    // receives args[0] as an int and args[1] as a string reference. Without parameters args goes
    // unread.
    template <auto Fn, class... A, std::size_t... I>
    static void CallFixed(T* self, [[maybe_unused]] const Arg* args, std::index_sequence<I...>) {
        (self->*Fn)(detail::ArgTraits<A>::Convert(args[I])...);
    }

    // Peels off one parameter per step. For (bool, Component*), step 0 sets Kinds[0] to Bool, and
    // step 1 sets Kinds[1] to Component along with its type and acceptance test.
    template <std::size_t I, class First, class... Rest> static void FillKinds(OperationDesc& op) {
        using Tr = detail::ArgTraits<First>;
        op.Kinds[I] = Tr::Kind();
        if constexpr (Tr::Kind() == ArgKind::Component) {
            op.ComponentTypes[I] = &typeid(std::remove_pointer_t<typename Tr::ComponentType>);
            op.AcceptsComponent[I] = &Tr::Accepts;
        }
        if constexpr (sizeof...(Rest) > 0) FillKinds<I + 1, Rest...>(op);
    }
    // Chosen for operations without parameters, leaving both kinds at None.
    template <std::size_t I> static void FillKinds(OperationDesc&) {}

    template <class R, class Owner, class... A, std::size_t... I>
    static void Call(T* self, R (Owner::*fn)(A...), const Arg* args, std::index_sequence<I...>) {
        (self->*fn)(detail::ArgTraits<A>::Convert(args[I])...);
    }

    TypeDesc& desc;
};

template <class T, class Base> TypeDesc& TypeRegistry::Register(const std::string& name) {
    // Returning before Describe keeps a repeated registration from appending the same fields and
    // operations again.
    if (auto it = byName.find(name); it != byName.end()) return *it->second;
    TypeDesc& d = Add(name, typeid(T));
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        // The base is looked up once, here, so it has to be registered before T.
        d.Base = FindByType(typeid(Base));
        // The cast goes through T* so that the compiler can adjust the address: with Base 16 bytes
        // into T, the result is p + 16.
        d.ToBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
    }
    // True for types derived from T as well.
    d.Matches = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
    if constexpr (std::is_base_of_v<Component, T>) {
        d.IsComponent = true;
        d.Hooks = HooksOf<T>();
        // Create stays empty for other types, so callers have to test it before use.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            d.Create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        // The cast inside is unchecked: the component must be a T, and one of a derived type would
        // be copied only as its T part.
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            d.Clone = [](const Component& c) {
                return std::unique_ptr<Component>(std::make_unique<T>(static_cast<const T&>(c)));
            };
    } else if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T> &&
                         !std::is_abstract_v<T>) {
        d.CreateObject = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    }
    // Runs last, so Describe finds the base and factories in place and may replace them through
    // Desc().
    if constexpr (detail::HasDescribe<T>) {
        TypeInfo<T> info(d);
        T::Describe(info);
    }
    return d;
}

// Looks up by type instead of by name. Describe is mandatory here, and neither a base link nor
// factories are filled in.
template <class T> const TypeDesc& TypeRegistry::Struct() {
    if (auto it = byType.find(typeid(T)); it != byType.end()) return *it->second;
    TypeDesc& d = Add(std::string("struct ") + typeid(T).name(), typeid(T));
    TypeInfo<T> info(d);
    T::Describe(info);
    return d;
}

} // namespace platform
