#pragma once
// EventList: a scene-authored, ordered list of calls (target, operation by name, stored
// arguments) plus run-time listeners. Invoke() calls the authored entries in order, then the
// listeners in the order they were added. Names are resolved when the content loads.
// A listener added or removed during an Invoke takes effect from the next Invoke; the same
// listener added twice runs twice; RemoveAllListeners leaves the authored calls alone.

#include "platform/reflect/Arg.hpp"
#include "platform/reflect/FieldCodec.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class EventList {
  public:
    // Kept small so that long lists stay dense in memory; arguments live apart.
    struct Call {
        Ref<Object> Target;
        const OperationDesc* Operation = nullptr;
        std::uint32_t FirstArg = 0;
    };
    const Arg* ArgsOf(const Call& c) const { return args.data() + c.FirstArg; }

    void Invoke() const;
    bool Empty() const { return calls.empty() && (!listeners || listeners->empty()); }
    std::size_t CallCount() const { return calls.size(); }
    std::size_t ListenerCount() const { return listeners ? listeners->size() : 0; }

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();

    // Adds an authored call in code (tests, content tools). Returns false, with a message in
    // `error`, when the target has no such operation for these arguments.
    bool AddCall(Object& target, const std::string& operation, std::vector<Arg> args,
                 std::string* error = nullptr);
    void ClearCalls() {
        calls.clear();
        args.clear();
    }
    const std::vector<Call>& Calls() const { return calls; }

    // Resolves `operation` on `target` for `args`; null with a message when it cannot.
    static const OperationDesc* ResolveOperation(Object& target, const std::string& operation,
                                                 const std::vector<Arg>& args, std::string& error);

  private:
    using Listeners = std::vector<std::function<void()>>;
    std::vector<Call> calls;
    std::vector<Arg> args;
    // Shared with a running Invoke, which keeps its snapshot if the list changes under it.
    std::shared_ptr<Listeners> listeners;
};

// Authored form: [{"target": "Root/Child", "component": "Nook::GameManager",
//                  "operation": "SetControlls", "args": [true]}, ...]
// "component" is left out for operations of the object itself ("SetActive").
template <> struct FieldCodec<EventList> {
    static void Load(EventList& out, const Json& j, LoadContext& ctx);
};

// Operations of GameObject itself that authored calls may name.
void RegisterObjectOperations(TypeRegistry& registry);

} // namespace platform
