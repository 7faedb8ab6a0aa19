/*
 * Builds a list of calls from scene JSON and runs it, followed by the run-time listeners. Loading
 * checks the shape of an entry at once, but looks up its target, component and arguments in a
 * deferred step, when objects can be found by path. A resolved entry goes through AddCall, which
 * picks the operation by name, argument count and kinds, and appends the arguments to one array
 * shared by all calls. Invoke therefore does no name lookup: it uses the stored operation pointer
 * and an index into that array. The listener vector is replaced, not changed, while another holder
 * shares it.
 */
#include "platform/reflect/EventList.hpp"

#include "platform/object/GameObject.hpp"

#include <limits>

namespace platform {

void EventList::Invoke() const {
    const Arg* base = args.data();
    for (const Call& c : calls) {
        Object* target = c.Target.Get();
        // An entry whose target comes back null is skipped and the rest still run. No argument
        // count is passed: AddCall has matched it to the operation's Arity.
        if (target && c.Operation) c.Operation->Invoke(target, base + c.FirstArg);
    }
    if (listeners && !listeners->empty()) {
        // Holding a second pointer raises the use count to 2, which makes AddListener and
        // RemoveAllListeners swap in a new vector. With two listeners, if the first adds a third,
        // this loop still runs two.
        const std::shared_ptr<Listeners> snapshot = listeners;
        for (const auto& l : *snapshot)
            l();
    }
}

void EventList::AddListener(std::function<void()> listener) {
    // An empty function is dropped here, because calling it in Invoke would throw
    // std::bad_function_call.
    if (!listener) return;
    if (!listeners)
        listeners = std::make_shared<Listeners>();
    else if (listeners.use_count() > 1)
        listeners = std::make_shared<Listeners>(*listeners);
    // By now this list is the only owner of the vector. Copies of an EventList share the pointer
    // too, so the use count also keeps their listeners apart.
    listeners->push_back(std::move(listener));
}

void EventList::RemoveAllListeners() {
    // A shared vector is left to its other holders, and this list starts again with an empty one.
    // Clearing it in place would destroy functions that Invoke is still looping over.
    if (listeners && listeners.use_count() > 1)
        listeners = std::make_shared<Listeners>();
    else if (listeners)
        listeners->clear();
}

// Tells whether an argument may fill parameter i, which must be below the operation's Arity. The
// rules are not symmetric: an Int fits a Float parameter, but a Float does not fit an Int one.
static bool ArgFits(const Arg& a, const OperationDesc& op, int i) {
    const ArgKind want = op.Kinds[i];
    switch (want) {
    case ArgKind::Float:
        return a.Kind == ArgKind::Float || a.Kind == ArgKind::Int;
    case ArgKind::Component:
        // An empty component reference fits whatever the component type; a set one must pass the
        // check made for this parameter. An authored null has kind None and fits as well.
        if (a.Kind == ArgKind::Component)
            return !a.ComponentRef || op.AcceptsComponent[i](a.ComponentRef.Get());
        return a.Kind == ArgKind::None;
    case ArgKind::Object:
        return a.Kind == ArgKind::Object || a.Kind == ArgKind::None;
    // Kinds handled here need an exact match, so null is refused for a bool, int, string or
    // vector.
    default:
        return a.Kind == want;
    }
}

const OperationDesc* EventList::ResolveOperation(Object& target, const std::string& operation,
                                                 const std::vector<Arg>& args, std::string& error) {
    const TypeDesc* type = TypeRegistry::Global().FindFor(target);
    if (!type) {
        error = "target has no registered type";
        return nullptr;
    }
    std::vector<const OperationDesc*> candidates;
    // Candidates come from the target's own type first, then its bases, each in registration
    // order. The first fit wins, not the closest: if a float overload stands before an int one,
    // the argument 3 picks the float.
    type->FindOperations(operation, candidates);
    if (candidates.empty()) {
        error = "unknown operation '" + operation + "' on " + type->Name;
        return nullptr;
    }
    for (const OperationDesc* op : candidates) {
        if (op->Arity != static_cast<int>(args.size())) continue;
        bool fits = true;
        for (int i = 0; i < op->Arity && fits; ++i)
            fits = ArgFits(args[static_cast<std::size_t>(i)], *op, i);
        if (fits) return op;
    }
    std::string kinds;
    for (const Arg& a : args)
        kinds += std::string(kinds.empty() ? "" : ", ") + ArgKindName(a.Kind);
    error = "operation '" + operation + "' of " + type->Name + " takes no arguments (" + kinds + ")";
    // Without arguments the list of kinds would be empty, so this text replaces the one above.
    if (args.empty()) error = "operation '" + operation + "' of " + type->Name + " needs arguments";
    return nullptr;
}

bool EventList::AddCall(Object& target, const std::string& operation, std::vector<Arg> callArgs,
                        std::string* error) {
    std::string message;
    // Resolving comes before any change, so a refused call leaves both arrays as they were.
    const OperationDesc* op = ResolveOperation(target, operation, callArgs, message);
    if (!op) {
        if (error) *error = message;
        return false;
    }
    Call c;
    c.Target = &target;
    c.Operation = op;
    // Taken before the arguments are appended. Calls with 1, 2 and 0 arguments get 0, 1 and 3. An
    // index stays valid when the array grows and moves, where a pointer would not.
    c.FirstArg = static_cast<std::uint32_t>(args.size());
    for (Arg& a : callArgs)
        args.push_back(std::move(a));
    calls.push_back(c);
    return true;
}

// An argument as authored: true, 3, 0.5, "text", [x, y, z], {"object": "Path"},
// {"object": "Path", "component": "Type"}, or null.
static bool ReadArg(const Json& j, Arg& out, LoadContext& ctx) {
    // Each failing branch reports its own error, so callers only need to stop. Integers are tested
    // before numbers because is_number() is true for both: 3 becomes an Int, 3.0 a Float.
    if (j.is_boolean())
        out = Arg::Of(j.get<bool>());
    else if (j.is_number_integer()) {
        long long v = 0;
        if (!ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v, ctx))
            return false;
        out = Arg::Of(static_cast<int>(v));
    } else if (j.is_number()) {
        double v = 0.0;
        if (!ReadNumber(j, v, ctx)) return false;
        out = Arg::Of(static_cast<float>(v));
    } else if (j.is_string())
        out = Arg::Of(j.get<std::string>());
    else if (j.is_null())
        out = Arg{};
    else if (j.is_array()) {
        float v[3];
        if (!LoadFloats(v, 3, j, ctx)) return false;
        out = Arg::Of(glm::vec3(v[0], v[1], v[2]));
    } else if (j.is_object() && j.contains("object")) {
        std::string path;
        GameObject* go = ResolveReferencePath(j["object"], ctx, path);
        if (!go) return false;
        if (j.contains("component")) {
            if (!j["component"].is_string()) {
                ReportWrongType(ctx, "a component type name", j["component"]);
                return false;
            }
            const std::string type = j["component"].get<std::string>();
            Component* c = go->GetComponentByTypeName(type);
            if (!c) {
                ctx.Error("object '" + path + "' has no component " + type);
                return false;
            }
            out = Arg::Of(c);
        } else {
            out = Arg::Of(go);
        }
    } else {
        ReportWrongType(ctx, "an argument", j);
        return false;
    }
    return true;
}

void FieldCodec<EventList>::Load(EventList& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return ReportWrongType(ctx, "a list of calls", j);
    // Done only after the type check, so a value that is not a list leaves the earlier calls in
    // place.
    out.ClearCalls();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& call = j[i];
        LoadScope at(ctx, "call " + std::to_string(i));
        if (!call.is_object()) {
            ReportWrongType(ctx, "a call", call);
            continue;
        }
        // An unknown key is an error, but does not by itself drop the call. This and the checks
        // below report everything wrong with the entry before any of them skips it.
        for (auto it = call.begin(); it != call.end(); ++it)
            if (it.key() != "target" && it.key() != "component" && it.key() != "operation" &&
                it.key() != "args")
                ctx.Error("unknown key '" + it.key() + "'");
        if (!call.contains("target") || !call["target"].is_string())
            ctx.Error("a call needs a \"target\" object path");
        if (!call.contains("operation") || !call["operation"].is_string())
            ctx.Error("a call needs an \"operation\" name");
        if (call.contains("component") && !call["component"].is_string())
            ReportWrongType(ctx, "a component type name", call["component"]);
        if (call.contains("args") && (!call["args"].is_array() || call["args"].size() > 2))
            ctx.Error("\"args\" must be a list of at most two values");
        // Must come before the next line, since operator[] on a const Json must not be given a
        // missing key. Failed() covers the whole load, but a missing key has just been reported,
        // so it is true here.
        if (ctx.Failed() && (!call.contains("target") || !call.contains("operation"))) continue;
        if (!call["target"].is_string() || !call["operation"].is_string()) continue;
        if (call.contains("component") && !call["component"].is_string()) continue;
        if (call.contains("args") && (!call["args"].is_array() || call["args"].size() > 2)) continue;
        // Resolve once every object exists; order of calls is kept by reserving the slot now.
        ctx.Defer([&out, call](LoadContext& c) {
            // Runs after Load has returned: the entry was captured by value, but `out` by
            // reference, so the EventList must not move before then. Resolvers run in queue order,
            // which keeps the authored order. If the second of three calls fails, the first and
            // third become neighbours.
            std::string path;
            GameObject* go = ResolveReferencePath(call["target"], c, path);
            if (!go) return;
            Object* target = go;
            if (call.contains("component")) {
                const std::string type = call["component"].get<std::string>();
                // Looking up the name first separates a misspelt type from a known one that this
                // object lacks.
                if (!TypeRegistry::Global().Find(type)) {
                    c.Error("unknown component type '" + type + "'");
                    return;
                }
                target = go->GetComponentByTypeName(type);
                if (!target) {
                    c.Error("object '" + path + "' has no component " + type);
                    return;
                }
            }
            std::vector<Arg> args;
            if (call.contains("args"))
                for (const Json& a : call["args"]) {
                    Arg arg;
                    // One bad argument drops the whole call.
                    if (!ReadArg(a, arg, c)) return;
                    args.push_back(std::move(arg));
                }
            std::string error;
            if (!out.AddCall(*target, call["operation"].get<std::string>(), std::move(args), &error))
                c.Error(error);
        });
    }
}

void RegisterObjectOperations(TypeRegistry& registry) {
    TypeDesc& d = registry.Register<GameObject>("GameObject");
    // Keeps a repeated call from listing SetActive twice when the description already has
    // operations.
    if (d.Operations.empty()) {
        TypeInfo<GameObject> t(d);
        t.Operation<&GameObject::SetActive>("SetActive");
    }
}

} // namespace platform
