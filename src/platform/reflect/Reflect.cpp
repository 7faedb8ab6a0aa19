/*
 * Holds the type registry, the load context and the JSON readers that together fill objects from
 * content files. LoadFields matches each JSON key to a described field, searching the type and
 * then its bases, and hands the value to that field's loader. Loaders write plain values at once,
 * and queue references with Defer until RunDeferred can find their objects. Problems are added to
 * the context with the current position and loading goes on, so the caller has to look at Failed()
 * or Errors() afterwards.
 */
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"

#include <cxxabi.h>

#include <cmath>
#include <limits>

#include <memory>

namespace platform {

const char* ArgKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "none";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Vector:
        return "vector";
    case ArgKind::Object:
        return "object";
    case ArgKind::Component:
        return "component";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

Arg Arg::Of(GameObject* v) {
    Arg a;
    // The kind is Object even when the pointer is null, so such an argument still fits only an
    // Object parameter.
    a.Kind = ArgKind::Object;
    a.ObjectRef = v;
    return a;
}

// ---- TypeRegistry

TypeRegistry& TypeRegistry::Global() {
    // Built on first use, so code that runs during static initialisation can already register
    // types.
    static TypeRegistry registry;
    return registry;
}

TypeDesc& TypeRegistry::Add(const std::string& name, const std::type_info& type) {
    // Each description has its own allocation, so its address holds while the list grows. Both
    // maps and the Base links rely on that.
    types.push_back(std::make_unique<TypeDesc>());
    TypeDesc& d = *types.back();
    d.Name = name;
    d.Type = &type;
    // A repeated name now leads to the new description, while emplace below keeps the first one
    // for a repeated type.
    byName[name] = &d;
    byType.emplace(std::type_index(type), &d);
    return d;
}

const TypeDesc* TypeRegistry::Find(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::FindByType(const std::type_info& type) const {
    auto it = byType.find(std::type_index(type));
    return it == byType.end() ? nullptr : it->second;
}

const TypeDesc* TypeRegistry::FindFor(const Object& object) const {
    // A component's own Type() goes first. Otherwise the exact run-time class is looked up, so an
    // unregistered subclass is not found through its registered base.
    if (auto* c = dynamic_cast<const Component*>(&object); c && c->Type()) return c->Type();
    return FindByType(typeid(object));
}

// Compares addresses, not names, and a type counts as being itself.
bool TypeDesc::IsA(const TypeDesc& other) const {
    for (const TypeDesc* t = this; t; t = t->Base)
        if (t == &other) return true;
    return false;
}

// The nearest type wins, so a field hides one of the same name in a base. On failure `owner` is
// left untouched.
const FieldDesc* TypeDesc::FindField(const std::string& name, const TypeDesc** owner) const {
    for (const TypeDesc* t = this; t; t = t->Base)
        for (const FieldDesc& f : t->Fields)
            if (f.Name == name) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

// Goes up one base at a time, because a base part may lie at another address than the whole
// object. For a field declared two levels up, ToBase is applied twice. `base` must be on the
// chain, or the walk runs to its end.
void* TypeDesc::Upcast(void* object, const TypeDesc& base) const {
    for (const TypeDesc* t = this; t && t != &base; t = t->Base)
        if (t->ToBase) object = t->ToBase(object);
    return object;
}

// Appends without clearing `out`. Unlike fields, operations of a base are not hidden, so overloads
// from the whole chain compete.
void TypeDesc::FindOperations(const std::string& name, std::vector<const OperationDesc*>& out) const {
    for (const TypeDesc* t = this; t; t = t->Base)
        for (const OperationDesc& op : t->Operations)
            if (op.Name == name) out.push_back(&op);
}

// ---- LoadContext

std::string LoadContext::Where() const {
    std::string s;
    for (std::size_t i = 0; i < where.size(); ++i) {
        const Part& w = where[i];
        // Objects Root and Child, then component 'X', field 'Y' and [2] give "Root/Child:
        // component 'X': field 'Y'[2]".
        if (i > 0) s += (w.Object && where[i - 1].Object) ? "/" : w.Text.starts_with("[") ? "" : ": ";
        s += w.Text;
    }
    return s;
}

void LoadContext::Error(const std::string& problem) {
    std::string message = file.empty() ? std::string() : file + ": ";
    const std::string at = Where();
    if (!at.empty()) message += at + ": ";
    errors.push_back(message + problem);
}

bool LoadContext::CountObject() {
    // Counts before comparing: object 100000 still passes and object 100001 is refused. Contexts
    // that share the budget also share the Reported flag, so one message is made among them.
    if (++budget->Objects <= MaxObjects) return true;
    if (!budget->Reported) {
        budget->Reported = true;
        Error("more than " + std::to_string(MaxObjects) + " objects in one load");
    }
    return false;
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve) {
    // The position is copied, but the scope is shared by pointer, so roots added to it later are
    // visible to the resolver.
    pending.push_back({where, scope, std::move(resolve)});
}

void LoadContext::RunDeferred() {
    const std::vector<Part> savedWhere = where;
    const Scope savedScope = scope;
    // Resolvers may defer again (nested lists); run until none is left.
    while (!pending.empty()) {
        // The queue is swapped out because a resolver may call Defer, and growing the vector being
        // looped over would invalidate its references. New entries wait for the next round.
        std::vector<Pending> batch;
        batch.swap(pending);
        for (Pending& p : batch) {
            where = p.Where;
            scope = p.At;
            p.Resolve(*this);
        }
    }
    where = savedWhere;
    // Puts back the caller's scope, as the line above does for the position, so that open
    // LoadScope objects still pop their own parts.
    scope = savedScope;
}

GameObject* LoadContext::ResolvePath(const std::string& path) const {
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". Without a slash the whole text is the
    // root name and the rest is empty.
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    if (!scope) return nullptr;
    for (GameObject* root : scope->Roots) {
        const std::string& name = scope->RootAlias.empty() ? root->Name() : scope->RootAlias;
        if (name != rootName) continue;
        // When the rest is not found under this root, the loop goes on, as another root may have
        // the same name.
        if (Transform* t = root->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

const char* JsonTypeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a text";
    case Json::value_t::array:
        return "a list";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unknown value";
    }
}

// ---- FieldCodec helpers

std::string DescribeJsonType(const Json& j) {
    return JsonTypeName(j);
}

void ReportWrongType(LoadContext& ctx, const char* expected, const Json& got) {
    ctx.Error(std::string("expected ") + expected + ", got " + JsonTypeName(got));
}

std::string TypeNameOf(const std::type_info& type) {
    // The registered name is preferred, as it is the one content files use.
    if (const TypeDesc* d = TypeRegistry::Global().FindByType(type)) return d->Name;
    int status = 0;
    // __cxa_demangle returns malloc memory, hence std::free. The result is copied into the
    // returned string before that memory is released.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string EnumChoices(const char* const* names, int count) {
    std::string s = "one of ";
    for (int i = 0; i < count; ++i)
        s += (i ? ", " : "") + std::string(names ? names[i] : "?");
    return s + " (0 to " + std::to_string(count - 1) + ")";
}

bool ReadInteger(const Json& j, long long lo, unsigned long long hi, long long& out, LoadContext& ctx) {
    bool fits = false;
    // Tested first because is_number_integer() is true for unsigned values too. Only `hi` is
    // checked here, so `lo` must not be above zero.
    if (j.is_number_unsigned()) {
        fits = j.get<unsigned long long>() <= hi;
    } else if (j.is_number_integer()) {
        const long long v = j.get<long long>();
        // The test for a negative value comes before the cast, which would turn -1 into a huge
        // number and fail it against `hi`.
        fits = v >= lo && (v < 0 || static_cast<unsigned long long>(v) <= hi);
    } else {
        ReportWrongType(ctx, "an integer", j);
        return false;
    }
    if (!fits) {
        ctx.Error("integer " + j.dump() + " is out of range (" + std::to_string(lo) + " to " +
                  std::to_string(hi) + ")");
        return false;
    }
    // An unsigned 64-bit value above the signed maximum comes out negative here, and the integer
    // codec's cast back to its own type restores it.
    out = j.get<long long>();
    return true;
}

bool ReadNumber(const Json& j, double& out, LoadContext& ctx, bool single) {
    if (!j.is_number()) {
        ReportWrongType(ctx, "a number", j);
        return false;
    }
    const double v = j.get<double>();
    const double limit =
        single ? static_cast<double>(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
    // For a float field 1e39 is refused, as the largest float is about 3.4e38; a double field
    // takes it. `out` is written only on success.
    if (!std::isfinite(v) || std::fabs(v) > limit) {
        ctx.Error("number " + j.dump() + " is out of range for a " + (single ? "float" : "double"));
        return false;
    }
    out = v;
    return true;
}

bool LoadFloats(float* out, int n, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) {
        ctx.Error("expected a list of " + std::to_string(n) + " numbers, got " + JsonTypeName(j) +
                  (j.is_array() ? " of " + std::to_string(j.size()) : ""));
        return false;
    }
    for (int i = 0; i < n; ++i) {
        const Json& item = j[static_cast<std::size_t>(i)];
        if (!item.is_number()) {
            ctx.Error("expected a list of " + std::to_string(n) + " numbers, item " + std::to_string(i) +
                      " is " + JsonTypeName(item));
            return false;
        }
        double v = 0.0;
        if (!ReadNumber(item, v, ctx)) return false;
        // Items before a bad one have already been written when this fails, so callers read into a
        // local array and copy it on success.
        out[i] = static_cast<float>(v);
    }
    return true;
}

void FieldCodec<glm::quat>::Load(glm::quat& out, const Json& j, LoadContext& ctx) {
    if (j.is_object()) {
        float q[4];
        const char* keys[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i) {
            const char* k = keys[i];
            if (!j.contains(k) || !j[k].is_number()) {
                ctx.Error(std::string("a quaternion needs a number \"") + k + "\"");
                return;
            }
            double v = 0.0;
            if (!ReadNumber(j[k], v, ctx)) return;
            q[i] = static_cast<float>(v);
        }
        // The array holds x, y, z, w, but the glm constructor takes w first.
        const glm::quat r(q[3], q[0], q[1], q[2]);
        const float length = glm::length(r);
        // Written as a negated comparison so that NaN fails too. Components such as 1e30 are valid
        // floats, but their squares overflow and make the length infinite.
        if (!(length > 1e-6f) || !std::isfinite(length)) {
            ctx.Error("a quaternion needs a finite length above zero");
            return;
        }
        // Any usable length is accepted and scaled to one: x, y, z of 0 with w of 2 becomes w of
        // 1.
        out = glm::normalize(r);
        return;
    }
    float e[3];
    if (LoadFloats(e, 3, j, ctx)) out = QuatFromEuler({e[0], e[1], e[2]});
}

GameObject* ResolveReferencePath(const Json& j, LoadContext& ctx, std::string& path) {
    if (!j.is_string()) {
        ReportWrongType(ctx, "an object path", j);
        return nullptr;
    }
    // Set before the lookup, so the caller can name the path in its own messages.
    path = j.get<std::string>();
    GameObject* go = ctx.ResolvePath(path);
    if (!go) ctx.Error("dangling reference: no object at '" + path + "'");
    return go;
}

void LoadFields(const TypeDesc& desc, void* object, const Json& j, LoadContext& ctx) {
    // `j` must be an object, since key() throws for other values. Keys come in sorted order, not
    // as authored, and fields without a key keep their values. Loaders may defer work that points
    // into `object`, so it must stay in place until RunDeferred is done.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // Skipped before the lookup, so a field registered under either name would not be loaded.
        if (key == "type" || key == "enabled") continue;
        const TypeDesc* owner = &desc;
        const FieldDesc* field = desc.FindField(key, &owner);
        if (!field) {
            ctx.Error("unknown field '" + key + "' of " + desc.Name);
            continue;
        }
        LoadScope at(ctx, "field '" + key + "'");
        // The field's loader expects the part of the object that declared it, which is why
        // FindField also returns the owner.
        field->Load(desc.Upcast(object, *owner), it.value(), ctx);
    }
}

} // namespace platform
