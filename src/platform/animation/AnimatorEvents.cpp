// Clip events: their names are bound to operations of the animator's object when a
// controller is assigned, and checked when content loads.

#include "platform/animation/AnimatorRuntime.hpp"
#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/EventList.hpp"

#include <algorithm>
#include <set>

namespace platform {

// Resolves the event names authored in clips to operations on the behaviours of one object. The
// binder returns a list of receivers for a name, and two callers reach the clips of a controller
// through a shared visitor. One stores the lists in the runtime, where playback looks them up by
// name, and logs a warning for a name nobody receives. The other keeps nothing and turns the same
// case into a load error.
EventBinding BindAnimationEvent(GameObject& owner, const std::string& name) {
    EventBinding binding;
    binding.Name = name;
    for (const auto& c : owner.Components()) {
        if (!c->IsBehaviour()) continue;
        // The first argument kind that resolves wins, so a behaviour adds at most one target for a
        // name, preferring a string over a float, an int or no argument. Other behaviours of the
        // object can still add their own.
        for (ArgKind kind : {ArgKind::String, ArgKind::Float, ArgKind::Int, ArgKind::None}) {
            std::vector<Arg> args;
            if (kind == ArgKind::String)
                args.push_back(Arg::Of(std::string()));
            else if (kind == ArgKind::Float)
                args.push_back(Arg::Of(0.0f));
            else if (kind == ArgKind::Int)
                args.push_back(Arg::Of(0));
            std::string error;
            if (const OperationDesc* op = EventList::ResolveOperation(*c, name, args, error)) {
                binding.Targets.push_back({c.get(), op, kind});
                break;
            }
        }
    }
    return binding;
}

namespace {

// Every clip a controller plays, with the layer and state that play it.
template <class F> void ForEachClip(const AnimatorController& c, F&& visit) {
    // A clip used by several states is visited once for each use, so the callers filter repeated
    // names themselves.
    for (const AnimatorLayer& layer : c.Layers)
        for (const AnimatorState& state : layer.States) {
            if (state.Clip) visit(layer, state, *state.Clip);
            for (const BlendTreeChild& child : state.Blend.Children)
                if (child.Clip) visit(layer, state, *child.Clip);
        }
}

} // namespace

std::string UnboundEventMessage(const std::string& name) {
    return "no behaviour of the object has an operation '" + name + "' for the animation event";
}

void BindAnimationEvents(Animator& a, Animator::Runtime& rt) {
    ForEachClip(*rt.Controller, [&](const AnimatorLayer&, const AnimatorState&, const AnimationClip& clip) {
        for (const AnimationEvent& e : clip.Events) {
            // A name is resolved once however many clips carry it, which also limits its warning
            // to one.
            if (std::any_of(rt.Bindings.begin(), rt.Bindings.end(),
                            [&](const EventBinding& b) { return b.Name == e.Name; }))
                continue;
            rt.Bindings.push_back(BindAnimationEvent(a.gameObject(), e.Name));
            if (rt.Bindings.back().Targets.empty())
                LogWarning("ANIMATION: '" + a.gameObject().Path() + "': " + UnboundEventMessage(e.Name));
        }
    });
}

void CheckAnimationEvents(const AnimatorController& controller, GameObject& owner, LoadContext& ctx) {
    std::set<std::string> checked;
    ForEachClip(controller,
                [&](const AnimatorLayer& layer, const AnimatorState& state, const AnimationClip& clip) {
                    for (const AnimationEvent& e : clip.Events) {
                        // Only the first state found with a name is reported; a second insert of
                        // the same name fails and is skipped.
                        if (!checked.insert(e.Name).second) continue;
                        if (!BindAnimationEvent(owner, e.Name).Targets.empty()) continue;
                        ctx.Error("animation event '" + e.Name + "' (layer '" + layer.Name + "', state '" +
                                  state.Name + "'): " + UnboundEventMessage(e.Name));
                    }
                });
}

} // namespace platform
